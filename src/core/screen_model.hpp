#pragma once
// The text screen: 25 rows of 80 cells, the current colour pair and the cursor, with the rules by
// which text is written, lines end and the region of rows 1 to 24 scrolls. Plain and
// deterministic: no I/O and no clock.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

namespace orandelum {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kScrollBottom = 24;  // rows 1 to 24 scroll; row 25 never does
inline constexpr std::size_t kCellCount = static_cast<std::size_t>(kRows) * kColumns;

struct Cell {
  std::uint8_t ch = ' ';  // code page 866
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;

  friend bool operator==(const Cell&, const Cell&) = default;
};

// The cursor's shape while it is shown: an underline, a block, or the terminal's own (the shape
// the user had before the program, which the program does not change).
enum class CursorShape : std::uint8_t { kUnderline, kBlock, kTerminal };

class ScreenModel {
 public:
  ScreenModel();

  // All 25 rows become blanks in the current colour pair; the cursor goes to row 1, column 1.
  void ClearScreen();
  void SetColor(int fg);
  void SetColor(int fg, int bg);
  void Locate(int row);
  void Locate(int row, int column);

  // The room check alone: a text longer than the room left in the row, with the cursor past
  // column 1, makes the line end first.
  void FitText(std::size_t length);
  // Writes one character at the cursor (ending the line first when the column is 81).
  void PutChar(std::uint8_t ch);
  // Moves to column 1 of the next row; on row 24 or 25 the rows 1 to 24 scroll up instead.
  void EndLine();

  // Where the next PutChar will write: the cursor, or column 1 of the next row when the column
  // is 81. Used to tell whether a write would overwrite a cell printed since the last present.
  [[nodiscard]] bool NextPutOverprints() const;
  void ClearPrintedMarks() { printed_.reset(); }

  [[nodiscard]] const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
  void Set(int row, int column, Cell cell) { cells_[Index(row, column)] = cell; }
  [[nodiscard]] int Row() const { return row_; }
  [[nodiscard]] int Column() const { return column_; }
  [[nodiscard]] int Foreground() const { return fg_; }
  [[nodiscard]] int Background() const { return bg_; }
  // How many times rows 1 to 24 have scrolled since the model was made.
  [[nodiscard]] int ScrollCount() const { return scrolls_; }

  [[nodiscard]] bool CursorVisible() const { return cursor_visible_; }
  void SetCursorVisible(bool visible) { cursor_visible_ = visible; }
  [[nodiscard]] CursorShape Shape() const { return shape_; }
  void SetCursorShape(CursorShape shape) { shape_ = shape; }

  // The text of a row (code page 866), for tests and diagnostics.
  [[nodiscard]] std::string RowText(int row) const;

  [[nodiscard]] const std::array<Cell, kCellCount>& Cells() const { return cells_; }

 private:
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1);
  }
  void ScrollUp();

  std::array<Cell, kCellCount> cells_{};
  std::bitset<kCellCount> printed_;
  int fg_ = 7;
  int bg_ = 0;
  int row_ = 1;
  int column_ = 1;
  int scrolls_ = 0;
  bool cursor_visible_ = false;
  CursorShape shape_ = CursorShape::kUnderline;
};

}  // namespace orandelum
