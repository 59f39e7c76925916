#pragma once
// The troparia menu: the only menu whose numbers go past 9. Its choice of 0 to 14 takes one or
// two keys, which are echoed behind the prompt on row 23 before the page opens.

#include "console/console.hpp"
#include "core/screen_name.hpp"
#include "screens/reader/record_types.hpp"

namespace orandelum {

// The menu's title, items and hint, and in `keys` the first keys of its selector that lead
// somewhere at once, in the order in which they are tried.
extern const MenuRecord kTropariaMenu;

// Draws the menu: title, rule, the fifteen items, the hint and the prompt behind which the keys
// of a choice are echoed. The cursor is left in column 1 of row 24.
void DrawTropariaMenu(Console& console);

// Draws the menu, reads the keys of one choice and names the next screen: a troparion page,
// MainMenu, ExitScreen, or TropariaMenu itself when the keys complete no choice.
ScreenName TropariaMenu(Console& console);

}  // namespace orandelum
