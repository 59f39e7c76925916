#include "reader/catalog.hpp"

#include "reader/reader_records.hpp"

namespace orandelum {

namespace {

// The troparia menu is not among them: it has a procedure of its own.
constexpr const MenuRecord* kMenus[] = {&kMainMenu, &kCommandmentsMenu, &kPrayersMenu,
                                        &kSacramentsMenu};

constexpr const PageRecord* kPages[] = {
    &kOldTestamentPage1, &kOldTestamentPage2, &kBeatitudesPage,   &kHolySpiritPrayerPage,
    &kTrisagionPage,     &kTrinityPrayerPage, &kLordsPrayerPage,  &kPsalm50Page1,
    &kPsalm50Page2,      &kCreedPage,         &kEphremPrayerPage, &kEndingPrayersPage,
    &kPaschalIrmosPage,  &kFeastsPage,        &kBaptismPage,      &kChrismationPage,
    &kEucharistPage,     &kConfessionPage,    &kOrdinationPage,   &kMarriagePage,
    &kUnctionPage,       &kTroparionPage0,    &kTroparionPage1,   &kTroparionPage2,
    &kTroparionPage3,    &kTroparionPage4,    &kTroparionPage5,   &kTroparionPage6,
    &kTroparionPage7,    &kTroparionPage8,    &kTroparionPage9,   &kTroparionPage10,
    &kTroparionPage11,   &kTroparionPage12,   &kTroparionPage13,  &kTroparionPage14,
};

}  // namespace

std::span<const MenuRecord* const> AllMenus() {
  return kMenus;
}

std::span<const PageRecord* const> AllPages() {
  return kPages;
}

const MenuRecord* FindMenu(ScreenName name) {
  for (const MenuRecord* m : AllMenus()) {
    if (m->name == name) return m;
  }
  return nullptr;
}

const PageRecord* FindPage(ScreenName name) {
  for (const PageRecord* p : AllPages()) {
    if (p->name == name) return p;
  }
  return nullptr;
}

}  // namespace orandelum
