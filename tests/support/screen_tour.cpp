#include "support/screen_tour.hpp"

#include "core/cp866.hpp"
#include "support/in_memory_screens.hpp"
#include "support/pty_terminal.hpp"
#include "support/screen_name_printer.hpp"

namespace orandelum::testing {

namespace {

using S = ScreenName;
using namespace literals;

constexpr char kEsc = 27;

TourStep Back(S screen) {
  return TourStep{screen, std::string(1, kEsc), false};
}

}  // namespace

std::vector<std::vector<TourStep>> TourSections() {
  std::vector<std::vector<TourStep>> sections;
  // The contents menu from the start screen, the commandments and their pages.
  sections.push_back({
      {S::MainMenu, " ", true, false, "", true},
      {S::CommandmentsMenu, "1"},
      {S::OldTestamentPage1, "1"},
      {S::OldTestamentPage2, "n"},
      Back(S::OldTestamentPage1),
      Back(S::CommandmentsMenu),
      {S::BeatitudesPage, "2"},
      Back(S::CommandmentsMenu),
      Back(S::MainMenu),
  });
  // The prayers.
  std::vector<TourStep> prayers = {{S::PrayersMenu, "2"}};
  const S prayer_pages[] = {S::HolySpiritPrayerPage, S::TrisagionPage,     S::TrinityPrayerPage,
                            S::LordsPrayerPage,      S::Psalm50Page1,      S::CreedPage,
                            S::EphremPrayerPage,     S::EndingPrayersPage, S::PaschalIrmosPage};
  for (int i = 0; i < 9; ++i) {
    prayers.push_back({prayer_pages[i], std::string(1, static_cast<char>('1' + i))});
    if (prayer_pages[i] == S::Psalm50Page1) {
      prayers.push_back({S::Psalm50Page2, "n"});
      prayers.push_back(Back(S::Psalm50Page1));
    }
    prayers.push_back(Back(S::PrayersMenu));
  }
  prayers.push_back(Back(S::MainMenu));
  sections.push_back(prayers);
  // The feasts and the sacraments.
  std::vector<TourStep> sacraments = {
      {S::FeastsPage, "3"}, Back(S::MainMenu), {S::SacramentsMenu, "4"}};
  const S sacrament_pages[] = {S::BaptismPage,    S::ChrismationPage, S::EucharistPage,
                               S::ConfessionPage, S::OrdinationPage,  S::MarriagePage,
                               S::UnctionPage};
  for (int i = 0; i < 7; ++i) {
    sacraments.push_back({sacrament_pages[i], std::string(1, static_cast<char>('1' + i))});
    sacraments.push_back(Back(S::SacramentsMenu));
  }
  sacraments.push_back(Back(S::MainMenu));
  sections.push_back(sacraments);
  // The troparia: one key for 0 and 2 to 9, '1' with Enter for 1, '1' with a digit for 10 to 14.
  std::vector<TourStep> troparia = {{S::TropariaMenu, "5"}};
  for (int i = 0; i <= 14; ++i) {
    std::string keys;
    if (i == 1) {
      keys = "1\r";
    } else if (i >= 10) {
      keys = std::string("1") + static_cast<char>('0' + i - 10);
    } else {
      keys = std::string(1, static_cast<char>('0' + i));
    }
    troparia.push_back({static_cast<S>(static_cast<int>(S::TroparionPage0) + i), keys});
    troparia.push_back(Back(S::TropariaMenu));
  }
  troparia.push_back(Back(S::MainMenu));
  sections.push_back(troparia);
  // The calculators, each at its prompt and at its question.
  sections.push_back({
      {S::PaschaScreen, "6", true, true},
      {S::PaschaScreen, "2001\r", false, false, "at its question"},
      Back(S::MainMenu),
      {S::ToneScreen, std::string("ы"_cp), true, true},
      {S::ToneScreen, "440\r1\r", false, false, "at its question"},
      {S::MainMenu, "n", false},
  });
  return sections;
}

std::vector<TourStep> ScreenTour() {
  std::vector<TourStep> tour = {{S::StartScreen, ""}};
  for (const auto& section : TourSections())
    tour.insert(tour.end(), section.begin(), section.end());
  tour.push_back({S::ExitScreen, "q"});
  return tour;
}

std::string TerminalKeys(std::string_view cp866_keys) {
  std::string bytes;
  for (const char c : cp866_keys) {
    const auto code = static_cast<unsigned char>(c);
    bytes += code < 128 ? std::string(1, c) : Utf8FromCp866(std::string_view(&c, 1));
  }
  return bytes;
}

std::string UnknownKey(const TourStep& step) {
  return step.at_prompt ? "\x1bOP" : "x";
}

ScreenModel TourModel(const std::vector<TourStep>& steps, std::size_t end) {
  std::vector<std::uint8_t> keys;
  for (std::size_t i = 0; i < end && i < steps.size(); ++i) {
    if (steps[i].screen == ScreenName::StartScreen || steps[i].passes_start) continue;
    for (const char c : steps[i].keys) keys.push_back(static_cast<std::uint8_t>(c));
  }
  return ScreensAfter(ScreenName::MainMenu, keys);
}

}  // namespace orandelum::testing
