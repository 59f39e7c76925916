#include "screen_loop.hpp"

#include "calc/pascha_screen.hpp"
#include "calc/tone_screen.hpp"
#include "reader/catalog.hpp"
#include "reader/menu_screen.hpp"
#include "reader/reader_records.hpp"
#include "reader/troparia_menu.hpp"
#include "screens/exit_screen.hpp"
#include "screens/start_screen.hpp"

namespace orandelum {

// Every screen name has its case: a name added without one does not compile.
ScreenName ShowScreen(Console& console, ScreenName screen) {
  using S = ScreenName;
  switch (screen) {
    case S::StartScreen:
      return StartScreen(console);
    case S::MainMenu:
      return MenuScreen(console, kMainMenu);
    case S::CommandmentsMenu:
      return MenuScreen(console, kCommandmentsMenu);
    case S::PrayersMenu:
      return MenuScreen(console, kPrayersMenu);
    case S::OldTestamentPage1:
      return TextPage(console, kOldTestamentPage1);
    case S::OldTestamentPage2:
      return TextPage(console, kOldTestamentPage2);
    case S::BeatitudesPage:
      return TextPage(console, kBeatitudesPage);
    case S::HolySpiritPrayerPage:
      return TextPage(console, kHolySpiritPrayerPage);
    case S::TrisagionPage:
      return TextPage(console, kTrisagionPage);
    case S::TrinityPrayerPage:
      return TextPage(console, kTrinityPrayerPage);
    case S::LordsPrayerPage:
      return TextPage(console, kLordsPrayerPage);
    case S::Psalm50Page1:
      return TextPage(console, kPsalm50Page1);
    case S::Psalm50Page2:
      return TextPage(console, kPsalm50Page2);
    case S::CreedPage:
      return TextPage(console, kCreedPage);
    case S::EphremPrayerPage:
      return TextPage(console, kEphremPrayerPage);
    case S::EndingPrayersPage:
      return TextPage(console, kEndingPrayersPage);
    case S::PaschalIrmosPage:
      return TextPage(console, kPaschalIrmosPage);
    case S::SacramentsMenu:
      return MenuScreen(console, kSacramentsMenu);
    case S::FeastsPage:
      return TextPage(console, kFeastsPage);
    case S::BaptismPage:
      return TextPage(console, kBaptismPage);
    case S::ChrismationPage:
      return TextPage(console, kChrismationPage);
    case S::EucharistPage:
      return TextPage(console, kEucharistPage);
    case S::ConfessionPage:
      return TextPage(console, kConfessionPage);
    case S::OrdinationPage:
      return TextPage(console, kOrdinationPage);
    case S::MarriagePage:
      return TextPage(console, kMarriagePage);
    case S::UnctionPage:
      return TextPage(console, kUnctionPage);
    case S::TropariaMenu:
      return TropariaMenu(console);
    case S::TroparionPage0:
      return TextPage(console, kTroparionPage0);
    case S::TroparionPage1:
      return TextPage(console, kTroparionPage1);
    case S::TroparionPage2:
      return TextPage(console, kTroparionPage2);
    case S::TroparionPage3:
      return TextPage(console, kTroparionPage3);
    case S::TroparionPage4:
      return TextPage(console, kTroparionPage4);
    case S::TroparionPage5:
      return TextPage(console, kTroparionPage5);
    case S::TroparionPage6:
      return TextPage(console, kTroparionPage6);
    case S::TroparionPage7:
      return TextPage(console, kTroparionPage7);
    case S::TroparionPage8:
      return TextPage(console, kTroparionPage8);
    case S::TroparionPage9:
      return TextPage(console, kTroparionPage9);
    case S::TroparionPage10:
      return TextPage(console, kTroparionPage10);
    case S::TroparionPage11:
      return TextPage(console, kTroparionPage11);
    case S::TroparionPage12:
      return TextPage(console, kTroparionPage12);
    case S::TroparionPage13:
      return TextPage(console, kTroparionPage13);
    case S::TroparionPage14:
      return TextPage(console, kTroparionPage14);
    case S::PaschaScreen:
      return PaschaScreen(console);
    case S::ToneScreen:
      return ToneScreen(console);
    case S::ExitScreen:
      break;
  }
  // The exit screen ends the program: it is the one screen that names no next one.
  ExitScreen(console);
}

void RunScreens(Console& console, ScreenName first) {
  ScreenName current = first;
  for (;;) current = ShowScreen(console, current);
}

}  // namespace orandelum
