#pragma once
// The records of the reader's menus and pages: commandments, prayers, feasts, sacraments and
// troparia. Each is constant data drawn by the menu or page procedure; the troparia menu is drawn
// by its own selector procedure from its record.

#include <cstdint>

#include "reader/records.hpp"

namespace orandelum {

inline constexpr std::uint8_t kEsc = 27;

extern const MenuRecord kCommandmentsMenu;
extern const PageRecord kOldTestamentPage1;
extern const PageRecord kOldTestamentPage2;
extern const PageRecord kBeatitudesPage;

extern const MenuRecord kPrayersMenu;
extern const PageRecord kHolySpiritPrayerPage;
extern const PageRecord kTrisagionPage;
extern const PageRecord kTrinityPrayerPage;
extern const PageRecord kLordsPrayerPage;
extern const PageRecord kPsalm50Page1;
extern const PageRecord kPsalm50Page2;
extern const PageRecord kCreedPage;
extern const PageRecord kEphremPrayerPage;
extern const PageRecord kEndingPrayersPage;
extern const PageRecord kPaschalIrmosPage;

extern const PageRecord kFeastsPage;

extern const MenuRecord kSacramentsMenu;
extern const PageRecord kBaptismPage;
extern const PageRecord kChrismationPage;
extern const PageRecord kEucharistPage;
extern const PageRecord kConfessionPage;
extern const PageRecord kOrdinationPage;
extern const PageRecord kMarriagePage;
extern const PageRecord kUnctionPage;

// The troparia menu: its title, items and hint, and in `keys` the first keys of its selector
// that lead somewhere at once, in the order in which they are tried.
extern const MenuRecord kTropariaMenu;
extern const PageRecord kTroparionPage0;
extern const PageRecord kTroparionPage1;
extern const PageRecord kTroparionPage2;
extern const PageRecord kTroparionPage3;
extern const PageRecord kTroparionPage4;
extern const PageRecord kTroparionPage5;
extern const PageRecord kTroparionPage6;
extern const PageRecord kTroparionPage7;
extern const PageRecord kTroparionPage8;
extern const PageRecord kTroparionPage9;
extern const PageRecord kTroparionPage10;
extern const PageRecord kTroparionPage11;
extern const PageRecord kTroparionPage12;
extern const PageRecord kTroparionPage13;
extern const PageRecord kTroparionPage14;

}  // namespace orandelum
