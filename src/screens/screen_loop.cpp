#include "screens/screen_loop.hpp"

#include "screens/calc/pascha_screen.hpp"
#include "screens/calc/tone_screen.hpp"
#include "screens/exit/exit_screen.hpp"
#include "screens/reader/catalog.hpp"
#include "screens/reader/menu_screen.hpp"
#include "screens/reader/troparia_menu.hpp"
#include "screens/start/start_screen.hpp"

namespace orandelum {

ScreenName ShowScreen(Console& console, ScreenName screen) {
  using S = ScreenName;
  // The screens with procedures of their own.
  switch (screen) {
    case S::StartScreen:
      return StartScreen(console);
    case S::TropariaMenu:
      return TropariaMenu(console);
    case S::PaschaScreen:
      return PaschaScreen(console);
    case S::ToneScreen:
      return ToneScreen(console);
    case S::ExitScreen:
      // The exit screen ends the program: it is the one screen that names no next one.
      ExitScreen(console);
    default:
      break;
  }
  // Every other screen is a menu or a page of the reader's catalog (a test holds that each has
  // its record).
  if (const MenuRecord* menu = FindMenu(screen)) return MenuScreen(console, *menu);
  if (const PageRecord* page = FindPage(screen)) return TextPage(console, *page);
  return S::MainMenu;
}

void RunScreens(Console& console, ScreenName first) {
  ScreenName current = first;
  for (;;) current = ShowScreen(console, current);
}

}  // namespace orandelum
