#pragma once
// The first screen of every run: the frame, the banner, the greeting, today's date in words and a
// clock that changes colour until a key is pressed.

#include <array>
#include <string_view>

#include "console/console.hpp"
#include "reader/screen_name.hpp"

namespace orandelum {

// The twenty rows of the frame (78 characters each, code page 866), top edge first.
extern const std::array<std::string_view, 20> kFrameRows;
// The month names in the genitive case, January first (code page 866).
extern const std::array<std::string_view, 12> kMonthNames;

// Where the date line of a month name of `name_length` characters starts: the fixed parts and the
// name centred in 80 columns, a half column going to the even neighbour.
int DateLineColumn(int name_length);

// Draws the start screen, runs the clock until a key is polled, drops that key and names the
// contents menu.
ScreenName StartScreen(Console& console);

}  // namespace orandelum
