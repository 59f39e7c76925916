#pragma once
// The names of the program's 45 screens, a value that the screens, the command line and the
// church year share. The screen loop holds only the name of the current one.

#include <cstdint>
#include <string_view>

namespace orandelum {

#define ORANDELUM_SCREENS(X) \
  X(StartScreen)             \
  X(MainMenu)                \
  X(CommandmentsMenu)        \
  X(PrayersMenu)             \
  X(OldTestamentPage1)       \
  X(OldTestamentPage2)       \
  X(BeatitudesPage)          \
  X(HolySpiritPrayerPage)    \
  X(TrisagionPage)           \
  X(TrinityPrayerPage)       \
  X(LordsPrayerPage)         \
  X(Psalm50Page1)            \
  X(Psalm50Page2)            \
  X(CreedPage)               \
  X(EphremPrayerPage)        \
  X(EndingPrayersPage)       \
  X(PaschalIrmosPage)        \
  X(SacramentsMenu)          \
  X(FeastsPage)              \
  X(BaptismPage)             \
  X(ChrismationPage)         \
  X(EucharistPage)           \
  X(ConfessionPage)          \
  X(OrdinationPage)          \
  X(MarriagePage)            \
  X(UnctionPage)             \
  X(TropariaMenu)            \
  X(TroparionPage0)          \
  X(TroparionPage1)          \
  X(TroparionPage2)          \
  X(TroparionPage3)          \
  X(TroparionPage4)          \
  X(TroparionPage5)          \
  X(TroparionPage6)          \
  X(TroparionPage7)          \
  X(TroparionPage8)          \
  X(TroparionPage9)          \
  X(TroparionPage10)         \
  X(TroparionPage11)         \
  X(TroparionPage12)         \
  X(TroparionPage13)         \
  X(TroparionPage14)         \
  X(PaschaScreen)            \
  X(ToneScreen)              \
  X(ExitScreen)

enum class ScreenName : std::uint8_t {
#define ORANDELUM_SCREEN_ENUM(name) name,
  ORANDELUM_SCREENS(ORANDELUM_SCREEN_ENUM)
#undef ORANDELUM_SCREEN_ENUM
};

inline constexpr std::string_view kScreenNames[] = {
#define ORANDELUM_SCREEN_TEXT(name) #name,
    ORANDELUM_SCREENS(ORANDELUM_SCREEN_TEXT)
#undef ORANDELUM_SCREEN_TEXT
};

inline constexpr int kScreenCount = static_cast<int>(std::size(kScreenNames));
static_assert(kScreenCount == 45);

constexpr std::string_view NameOf(ScreenName s) {
  return kScreenNames[static_cast<int>(s)];
}

}  // namespace orandelum
