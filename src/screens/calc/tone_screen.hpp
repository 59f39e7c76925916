#pragma once

#include "console/console.hpp"
#include "core/screen_name.hpp"

namespace orandelum {

// Asks for a frequency and a duration, starts the tone and asks whether to sound another one;
// returns MainMenu (n) or ExitScreen (q) from that question.
ScreenName ToneScreen(Console& console);

}  // namespace orandelum
