#pragma once

#include "console/console.hpp"

namespace orandelum {

// Clears the screen, writes the banner, the rights notice and "All rights reserved.", and ends the
// program, leaving them on the screen.
[[noreturn]] void ExitScreen(Console& console);

}  // namespace orandelum
