#pragma once
// The title of a menu, a page or a calculator: its text at row 2 and its rule at row 3.

#include <string_view>

#include "console/console.hpp"

namespace orandelum {

// Draws the title and the rule at rows 2 and 3 from `column`, in the colour set before.
void DrawTitle(Console& console, std::string_view title, int column, std::string_view rule);

}  // namespace orandelum
