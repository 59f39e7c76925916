#pragma once
// The first screen of every run: the frame, the banner, the greeting, today's date in words and a
// clock that changes colour until a key is pressed.

#include "console/console.hpp"
#include "core/screen_name.hpp"

namespace orandelum {

// Draws the start screen, runs the clock until a key is polled, drops that key and names the
// contents menu.
ScreenName StartScreen(Console& console);

}  // namespace orandelum
