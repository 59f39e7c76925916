#pragma once
// Where the 80 x 25 area stands in a terminal window of any size, and what a window too small for
// it shows instead. Pure layout decisions.

#include <string>
#include <vector>

namespace orandelum {

// The smallest window in which the program is fully usable: at 24 rows the last row (background
// and the line editor's key line alone) is clipped.
inline constexpr int kMinRows = 24;
inline constexpr int kMinColumns = 80;

struct AreaPlacement {
  bool fits = true;  // the window is at least kMinRows x kMinColumns
  // Rows and columns before the area's first: a larger window has the area in its middle,
  // rounded toward the top left.
  int row_offset = 0;
  int column_offset = 0;

  friend bool operator==(const AreaPlacement&, const AreaPlacement&) = default;
};

AreaPlacement PlaceArea(int rows, int columns);

// One line of the notice, in code page 866, at a row and column of the window (from 1).
struct NoticeLine {
  int row = 1;
  int column = 1;
  std::string text;

  friend bool operator==(const NoticeLine&, const NoticeLine&) = default;
};

// The notice of a window too small for the area: the size needed and the size now, wrapped at
// blanks to the window's width (a word wider than the window is cut), every line centred, the
// block centred in the window's rows; lines beyond the window's last row are left out.
std::vector<NoticeLine> SizeNotice(int rows, int columns);

}  // namespace orandelum
