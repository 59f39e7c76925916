#pragma once
// The screen loop: one screen is current at a time; showing it returns the next one.

#include "console/console.hpp"
#include "core/screen_name.hpp"

namespace orandelum {

// Shows one screen and returns the name of the next. ExitScreen does not return.
ScreenName ShowScreen(Console& console, ScreenName screen);

// Shows screens from `first` on until ExitScreen ends the program.
[[noreturn]] void RunScreens(Console& console, ScreenName first);

// The first screen of every run.
inline constexpr ScreenName kFirstScreen = ScreenName::StartScreen;

}  // namespace orandelum
