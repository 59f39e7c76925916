#pragma once

#include <string_view>

#include "console/console.hpp"
#include "reader/records.hpp"

namespace orandelum {

struct HintText {
  std::string_view text;  // code page 866
  int column;
};

HintText HintOf(Hint hint);

// Writes the hint at row 23 in its column, in the hint colour, with a line end.
void HintLine(Console& console, Hint hint);

}  // namespace orandelum
