#pragma once

#include "console/console.hpp"
#include "screens/reader/record_types.hpp"

namespace orandelum {

// Draws a menu without its hint.
void DrawMenuBody(Console& console, const MenuRecord& menu);

// Draws the menu, reads keys and returns the screen that the first key of its table names; any
// other key draws the menu again.
ScreenName MenuScreen(Console& console, const MenuRecord& menu);

// The same for a text page.
void DrawPage(Console& console, const PageRecord& page);
ScreenName TextPage(Console& console, const PageRecord& page);

}  // namespace orandelum
