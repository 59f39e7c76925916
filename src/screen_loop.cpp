#include "screen_loop.hpp"

#include "calc/pascha_screen.hpp"
#include "calc/tone_screen.hpp"
#include "reader/catalog.hpp"
#include "reader/menu_screen.hpp"
#include "reader/troparia_menu.hpp"
#include "screens/exit_screen.hpp"
#include "screens/start_screen.hpp"

namespace orandelum {

ScreenName ShowScreen(Console& console, ScreenName screen) {
  switch (screen) {
    case ScreenName::StartScreen:
      return StartScreen(console);
    case ScreenName::ExitScreen:
      ExitScreen(console);
    case ScreenName::TropariaMenu:
      return TropariaMenu(console);
    case ScreenName::PaschaScreen:
      return PaschaScreen(console);
    case ScreenName::ToneScreen:
      return ToneScreen(console);
    default:
      break;
  }
  if (const MenuRecord* menu = FindMenu(screen)) return MenuScreen(console, *menu);
  if (const PageRecord* page = FindPage(screen)) return TextPage(console, *page);
  // A screen that is not built yet: the contents menu is drawn again.
  return ScreenName::MainMenu;
}

void RunScreens(Console& console, ScreenName first) {
  ScreenName current = first;
  for (;;) current = ShowScreen(console, current);
}

}  // namespace orandelum
