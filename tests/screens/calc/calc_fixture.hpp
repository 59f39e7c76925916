#pragma once
// An in-memory console as the calculators find it: light grey background, keys scripted.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "core/cp866.hpp"
#include "support/memory_backend.hpp"

namespace orandelum {

struct CalcFixture : ::testing::Test {
  CalcFixture() {
    console.SetColor(8, 7);
    console.ClearScreen();
  }

  // Types a code page 866 text and Enter.
  void TypeLine(std::string_view text) {
    backend.PushText(text);
    backend.PushChar(13);
  }

  MemoryBackend backend;
  Console console{backend};
};

// A row's text without its trailing blanks.
inline std::string Trimmed(const ScreenModel& m, int row) {
  std::string text = m.RowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// True when the rows from `first` to `last` hold nothing but blanks.
inline bool RowsBlank(const ScreenModel& m, int first, int last) {
  for (int r = first; r <= last; ++r) {
    if (!Trimmed(m, r).empty()) return false;
  }
  return true;
}

// Checks the foreground of `length` cells from row, column.
inline void ExpectColor(const ScreenModel& m, int row, int column, int length, int fg) {
  for (int c = column; c < column + length; ++c) {
    EXPECT_EQ(m.At(row, c).fg, fg) << "row " << row << ", column " << c;
  }
}

// Every cell has the light grey background.
inline void ExpectGreyBackground(const ScreenModel& m) {
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) ASSERT_EQ(m.At(r, c).bg, 7) << r << "," << c;
  }
}

}  // namespace orandelum
