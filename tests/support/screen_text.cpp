#include "support/screen_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/cp866.hpp"
#include "core/utf8.hpp"

namespace orandelum {

namespace {

// One cell as the check reads it: whether it holds the expected character, the character it
// shows, and its colours.
struct ShownCell {
  bool expected_character;
  char32_t shown;
  int fg;
  int bg;
};

// The one check behind every form: `cell_at(column, code)` reads the cell of the row in that
// column, where the text holds the code page 866 `code`.
template <typename CellAt>
void ExpectCells(int row, int column, std::string_view text, int fg, int bg,
                 bool blank_foreground_shown, CellAt cell_at) {
  const int length = static_cast<int>(text.size());
  ASSERT_GE(column, 1) << "row " << row;
  ASSERT_LE(column - 1 + length, kColumns) << "row " << row << ": the text does not fit";
  bool same = true;
  std::string expected;
  std::string shown;
  for (int i = 0; i < length; ++i) {
    const auto code = static_cast<std::uint8_t>(text[i]);
    const ShownCell cell = cell_at(column + i, code);
    same = same && cell.expected_character;
    expected += EncodeUtf8(kCp866ToUnicode[code]).View();
    shown += EncodeUtf8(cell.shown).View();
  }
  EXPECT_TRUE(same) << "row " << row << ", column " << column << ": expected \"" << expected
                    << "\", shown \"" << shown << '"';
  for (int i = 0; i < length; ++i) {
    const auto code = static_cast<std::uint8_t>(text[i]);
    const ShownCell cell = cell_at(column + i, code);
    const bool blank = cell.shown == U' ' || cell.shown == U'\u00A0';
    if (blank_foreground_shown || !blank) {
      EXPECT_EQ(cell.fg, fg) << "foreground at row " << row << ", column " << column + i;
    }
    EXPECT_EQ(cell.bg, bg) << "background at row " << row << ", column " << column + i;
  }
}

}  // namespace

void ExpectText(const ScreenModel& screen, int row, int column, std::string_view text, int fg,
                int bg) {
  ExpectCells(row, column, text, fg, bg, true, [&](int c, std::uint8_t code) {
    const Cell& cell = screen.At(row, c);
    return ShownCell{cell.ch == code, kCp866ToUnicode[cell.ch], cell.fg, cell.bg};
  });
}

void ExpectText(const testing::Emulator& screen, int row, int column, std::string_view text, int fg,
                int bg) {
  ExpectCells(row, column, text, fg, bg, false, [&](int c, std::uint8_t code) {
    const testing::TermCell cell = screen.CellAt(row, c);
    return ShownCell{cell.ch == kCp866ToUnicode[code], cell.ch, cell.fg, cell.bg};
  });
}

void ExpectText(const testing::PtyTerminal& terminal, int row, int column, std::string_view text,
                int fg, int bg) {
  ExpectText(terminal.Screen(), row, column, text, fg, bg);
}

}  // namespace orandelum
