// The navigation map of the reader, driven through the screen loop's one call per screen on the
// in-memory console: which key leads from which screen to which, the climbs back with Esc, and
// the keys that only draw a screen again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reader_fixture.hpp"
#include "screens/calc/pascha_screen.hpp"
#include "screens/calc/tone_screen.hpp"
#include "screens/exit/exit_screen.hpp"
#include "screens/reader/catalog.hpp"
#include "screens/reader/menu_screen.hpp"
#include "screens/reader/troparia_menu.hpp"
#include "screens/start/start_screen.hpp"
#include "support/memory_backend.hpp"
#include "support/screen_name_printer.hpp"

namespace orandelum {
namespace {

using S = ScreenName;

constexpr std::uint8_t kEscKey = 27;
constexpr std::uint8_t kEnterKey = 13;
// Code page 866 codes of Cyrillic letters: on the keys of the Latin letters that act, and the one
// that opens the tone generator.
constexpr std::uint8_t kCyrShortI = 0xA9;     // 'й', on the Q key
constexpr std::uint8_t kCyrShortICap = 0x89;  // 'Й'
constexpr std::uint8_t kCyrTe = 0xE2;         // 'т', on the N key
constexpr std::uint8_t kCyrTeCap = 0x92;      // 'Т'
constexpr std::uint8_t kCyrYeru = 0xEB;       // 'ы', on the S key
constexpr std::uint8_t kCyrYeruCap = 0x9B;    // 'Ы'

S Troparion(int i) {
  return static_cast<S>(static_cast<int>(S::TroparionPage0) + i);
}

struct Step {
  S screen;
  Key key;
  S next;
};

std::vector<Step> MapSteps() {
  auto c = [](char ch) { return CharKey(static_cast<std::uint8_t>(ch)); };
  std::vector<Step> steps = {
      // The contents menu opens the reader's branches.
      {S::MainMenu, c('1'), S::CommandmentsMenu},
      {S::MainMenu, c('2'), S::PrayersMenu},
      {S::MainMenu, c('3'), S::FeastsPage},
      {S::MainMenu, c('4'), S::SacramentsMenu},
      {S::MainMenu, c('5'), S::TropariaMenu},
      {S::MainMenu, c('6'), S::PaschaScreen},
      // The hidden tone generator: the Cyrillic letter on the S key, small and capital.
      {S::MainMenu, CharKey(kCyrYeru), S::ToneScreen},
      {S::MainMenu, CharKey(kCyrYeruCap), S::ToneScreen},
      // Commandments.
      {S::CommandmentsMenu, c('1'), S::OldTestamentPage1},
      {S::CommandmentsMenu, c('2'), S::BeatitudesPage},
      {S::CommandmentsMenu, CharKey(kEscKey), S::MainMenu},
      {S::OldTestamentPage1, c('n'), S::OldTestamentPage2},
      {S::OldTestamentPage1, c('N'), S::OldTestamentPage2},
      {S::OldTestamentPage1, CharKey(kEscKey), S::CommandmentsMenu},
      {S::OldTestamentPage2, CharKey(kEscKey), S::OldTestamentPage1},
      {S::BeatitudesPage, CharKey(kEscKey), S::CommandmentsMenu},
      // Prayers.
      {S::PrayersMenu, c('1'), S::HolySpiritPrayerPage},
      {S::PrayersMenu, c('2'), S::TrisagionPage},
      {S::PrayersMenu, c('3'), S::TrinityPrayerPage},
      {S::PrayersMenu, c('4'), S::LordsPrayerPage},
      {S::PrayersMenu, c('5'), S::Psalm50Page1},
      {S::PrayersMenu, c('6'), S::CreedPage},
      {S::PrayersMenu, c('7'), S::EphremPrayerPage},
      {S::PrayersMenu, c('8'), S::EndingPrayersPage},
      {S::PrayersMenu, c('9'), S::PaschalIrmosPage},
      {S::PrayersMenu, CharKey(kEscKey), S::MainMenu},
      {S::Psalm50Page1, c('n'), S::Psalm50Page2},
      {S::Psalm50Page1, c('N'), S::Psalm50Page2},
      {S::Psalm50Page1, CharKey(kEscKey), S::PrayersMenu},
      {S::Psalm50Page2, CharKey(kEscKey), S::Psalm50Page1},
      // Feasts: straight back to the contents menu.
      {S::FeastsPage, CharKey(kEscKey), S::MainMenu},
      // Sacraments.
      {S::SacramentsMenu, c('1'), S::BaptismPage},
      {S::SacramentsMenu, c('2'), S::ChrismationPage},
      {S::SacramentsMenu, c('3'), S::EucharistPage},
      {S::SacramentsMenu, c('4'), S::ConfessionPage},
      {S::SacramentsMenu, c('5'), S::OrdinationPage},
      {S::SacramentsMenu, c('6'), S::MarriagePage},
      {S::SacramentsMenu, c('7'), S::UnctionPage},
      {S::SacramentsMenu, CharKey(kEscKey), S::MainMenu},
      // Troparia.
      {S::TropariaMenu, CharKey(kEscKey), S::MainMenu},
  };
  const S prayer_pages[] = {S::HolySpiritPrayerPage, S::TrisagionPage,   S::TrinityPrayerPage,
                            S::LordsPrayerPage,      S::CreedPage,       S::EphremPrayerPage,
                            S::EndingPrayersPage,    S::PaschalIrmosPage};
  for (const S p : prayer_pages) steps.push_back({p, CharKey(kEscKey), S::PrayersMenu});
  const S sacrament_pages[] = {S::BaptismPage,    S::ChrismationPage, S::EucharistPage,
                               S::ConfessionPage, S::OrdinationPage,  S::MarriagePage,
                               S::UnctionPage};
  for (const S p : sacrament_pages) steps.push_back({p, CharKey(kEscKey), S::SacramentsMenu});
  for (int i = 0; i <= 14; ++i) steps.push_back({Troparion(i), CharKey(kEscKey), S::TropariaMenu});
  // Q and q leave from every menu and page of the reader.
  for (int i = static_cast<int>(S::MainMenu); i <= static_cast<int>(S::TroparionPage14); ++i) {
    steps.push_back({static_cast<S>(i), c('q'), S::ExitScreen});
    steps.push_back({static_cast<S>(i), c('Q'), S::ExitScreen});
  }
  return steps;
}

TEST(NavigationMap, EachKeyLeadsToItsScreen) {
  for (const Step& step : MapSteps()) {
    ReaderConsole rc;
    rc.backend.Push(step.key);
    EXPECT_EQ(ShowScreen(rc.console, step.screen), step.next)
        << step.screen << ", key " << int{step.key.code};
    EXPECT_EQ(rc.backend.PendingKeys(), 0U) << step.screen;
    EXPECT_EQ(rc.backend.waits.size(), 1U) << step.screen << ": drawn more than once";
  }
}

TEST(NavigationMap, EscClimbsOneLevelAtATime) {
  const struct {
    S start;
    int presses;
    std::vector<S> visited;
  } climbs[] = {
      {S::Psalm50Page2, 3, {S::Psalm50Page1, S::PrayersMenu, S::MainMenu}},
      {S::OldTestamentPage2, 3, {S::OldTestamentPage1, S::CommandmentsMenu, S::MainMenu}},
      {S::TroparionPage7, 2, {S::TropariaMenu, S::MainMenu}},
      {S::UnctionPage, 2, {S::SacramentsMenu, S::MainMenu}},
      {S::FeastsPage, 1, {S::MainMenu}},
  };
  for (const auto& climb : climbs) {
    ReaderConsole rc;
    for (int i = 0; i < climb.presses; ++i) rc.backend.PushChar(kEscKey);
    EXPECT_EQ(Walk(rc, climb.start), climb.visited) << climb.start;
  }
}

TEST(NavigationMap, KeysOfAWalkThroughTheReader) {
  // Into the commandments, turn the page, climb back and leave from the troparia.
  ReaderConsole rc;
  rc.backend.PushText(
      "1"
      "1"
      "n");
  rc.backend.PushChar(kEscKey);
  rc.backend.PushChar(kEscKey);
  rc.backend.PushChar(kEscKey);
  rc.backend.PushText(
      "5"
      "7");
  rc.backend.PushChar(kEscKey);
  rc.backend.PushText("q");
  const std::vector<S> expected = {S::CommandmentsMenu,  S::OldTestamentPage1, S::OldTestamentPage2,
                                   S::OldTestamentPage1, S::CommandmentsMenu,  S::MainMenu,
                                   S::TropariaMenu,      S::TroparionPage7,    S::TropariaMenu,
                                   S::ExitScreen};
  EXPECT_EQ(Walk(rc, S::MainMenu), expected);
}

// Keys that a screen does not know: it is cleared and drawn again, exactly as before, and the
// next key is read on the same screen.
TEST(NavigationMap, UnknownKeysOnlyRedrawTheScreen) {
  auto c = [](char ch) { return CharKey(static_cast<std::uint8_t>(ch)); };
  const Key common[] = {CharKey(kEnterKey),     c(' '),
                        CharKey(kCyrShortI),    CharKey(kCyrShortICap),
                        ExtendedKey(scan::kUp), ExtendedKey(scan::kPageDown),
                        ExtendedKey(scan::kF1)};
  const struct {
    S screen;
    std::vector<Key> keys;
  } cases[] = {
      {S::MainMenu, {CharKey(kEscKey), c('7'), c('0'), c('n')}},
      {S::CommandmentsMenu, {c('3'), c('9'), c('0'), c('n'), CharKey(kCyrTe)}},
      {S::PrayersMenu, {c('0'), c('N')}},
      {S::SacramentsMenu, {c('8'), c('9'), c('0')}},
      {S::OldTestamentPage1, {c('1'), c('0'), CharKey(kCyrTe), CharKey(kCyrTeCap)}},
      {S::OldTestamentPage2, {c('n'), c('N'), c('5')}},
      {S::Psalm50Page2, {c('n'), c('N')}},
      {S::Psalm50Page1, {c('2')}},
      {S::BeatitudesPage, {c('n')}},
      {S::CreedPage, {c('n'), c('6')}},
      {S::FeastsPage, {c('n'), c('N'), c('3'), c('1')}},
      {S::UnctionPage, {c('7'), c('n')}},
      {S::TroparionPage0, {c('0'), c('n')}},
      {S::TroparionPage14, {c('1'), c('4')}},
      {S::TropariaMenu, {c('a'), c('n'), c('+')}},
  };
  for (const auto& tc : cases) {
    std::vector<Key> keys = tc.keys;
    keys.insert(keys.end(), std::begin(common), std::end(common));
    for (const Key k : keys) {
      ReaderConsole rc;
      rc.backend.Push(k);
      rc.backend.PushChar('q');
      const std::vector<S> expected = tc.screen == S::TropariaMenu
                                          ? std::vector<S>{S::TropariaMenu, S::ExitScreen}
                                          : std::vector<S>{S::ExitScreen};
      EXPECT_EQ(Walk(rc, tc.screen), expected)
          << tc.screen << ", key " << int{k.code} << "/" << int{k.scan};
      ASSERT_EQ(rc.backend.waits.size(), 2U) << tc.screen << ", key " << int{k.code};
      EXPECT_EQ(LookDifference(rc.backend.waits[1], rc.backend.waits[0]), "")
          << tc.screen << ", key " << int{k.code} << ": the redraw differs";
      EXPECT_EQ(rc.backend.waits[1].ScrollCount(), 0);
    }
  }
}

// What showing a screen did on the in-memory console: how it ended and every screen it left.
struct Shown {
  std::string outcome;
  std::vector<ScreenModel> screens;
};

Shown Show(const std::function<ScreenName(Console&)>& show) {
  ReaderConsole rc;
  // One key: it leaves every menu and page, ends the start screen, and leaves the calculators
  // waiting for the rest of their line.
  rc.backend.PushChar('q');
  Shown shown;
  try {
    shown.outcome = std::string(NameOf(show(rc.console)));
  } catch (const ProgramEnded& ended) {
    shown.outcome = "ended with " + std::to_string(ended.status);
  } catch (const ScriptExhausted&) {
    shown.outcome = "waits for a key";
  }
  shown.screens = rc.backend.waits;
  shown.screens.push_back(rc.backend.last_presented);
  return shown;
}

// The screen loop shows each of the names by the procedure of that screen: a menu or page by its
// own record, found by the name the record holds, the others by their procedures.
TEST(ScreenLoop, EveryNameIsShownByItsOwnProcedure) {
  const struct {
    S name;
    std::function<ScreenName(Console&)> show;
  } procedures[] = {
      {S::StartScreen, StartScreen},
      {S::TropariaMenu, TropariaMenu},
      {S::PaschaScreen, PaschaScreen},
      {S::ToneScreen, ToneScreen},
      {S::ExitScreen, [](Console& c) -> ScreenName { ExitScreen(c); }},
  };
  for (int i = 0; i < kScreenCount; ++i) {
    const S name = static_cast<S>(i);
    std::function<ScreenName(Console&)> own;
    if (const MenuRecord* menu = FindMenu(name)) {
      own = [menu](Console& c) { return MenuScreen(c, *menu); };
    } else if (const PageRecord* page = FindPage(name)) {
      own = [page](Console& c) { return TextPage(c, *page); };
    } else {
      for (const auto& p : procedures) {
        if (p.name == name) own = p.show;
      }
    }
    ASSERT_TRUE(own) << name << " has neither a record nor a procedure";
    const Shown expected = Show(own);
    const Shown shown = Show([name](Console& c) { return ShowScreen(c, name); });
    EXPECT_EQ(shown.outcome, expected.outcome) << name;
    ASSERT_EQ(shown.screens.size(), expected.screens.size()) << name;
    for (std::size_t k = 0; k < shown.screens.size(); ++k) {
      EXPECT_EQ(LookDifference(shown.screens[k], expected.screens[k]), "")
          << name << ", screen " << k;
    }
  }
}

}  // namespace
}  // namespace orandelum
