#pragma once
// The hint line at row 23: which keys a menu, a page or a continued page takes.

#include <cstdint>
#include <string_view>

#include "console/console.hpp"

namespace orandelum {

enum class Hint : std::uint8_t { kMain, kSubmenu, kContinue, kPage };

struct HintText {
  std::string_view text;  // code page 866
  int column;
};

HintText HintOf(Hint hint);

// Writes the hint at row 23 in its column, in the hint colour, with a line end.
void HintLine(Console& console, Hint hint);

}  // namespace orandelum
