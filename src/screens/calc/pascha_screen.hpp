#pragma once

#include "console/console.hpp"
#include "core/screen_name.hpp"

namespace orandelum {

// Asks for a year, prints the date of Orthodox Pascha in it and asks whether to compute again;
// returns MainMenu (Esc) or ExitScreen (q) from that question.
ScreenName PaschaScreen(Console& console);

}  // namespace orandelum
