#pragma once
// Shared helpers of the reader tests: a console over the in-memory backend with the light grey
// background that the start screen leaves, and checks of what a screen model shows.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/charset.hpp"
#include "core/cp866.hpp"
#include "core/screen_name.hpp"
#include "screens/screen_loop.hpp"
#include "support/memory_backend.hpp"
#include "support/screen_name_printer.hpp"
#include "support/screen_text.hpp"

namespace orandelum {

struct ReaderConsole {
  ReaderConsole() {
    console.SetColor(8, 7);
    console.ClearScreen();
  }
  MemoryBackend backend;
  Console console{backend};
};

// The UTF-8 form of a code page 866 text, for messages.
inline std::string Readable(std::string_view cp866) {
  return EncodeText(cp866, HostCharset::kUtf8);
}

// Expects that a row holds nothing but blanks.
inline void ExpectBlankRow(const ScreenModel& m, int row) {
  EXPECT_EQ(m.RowText(row), std::string(kColumns, ' ')) << "row " << row;
}

// "" when two screens look the same: every cell with the same character and background, and
// the same foreground where a character other than a blank shows it. Otherwise the first
// difference.
inline std::string LookDifference(const ScreenModel& a, const ScreenModel& b) {
  for (int row = 1; row <= kRows; ++row) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& x = a.At(row, c);
      const Cell& y = b.At(row, c);
      if (x.ch != y.ch || x.bg != y.bg || (x.ch != ' ' && x.fg != y.fg)) {
        return "differs at row " + std::to_string(row) + ", column " + std::to_string(c);
      }
    }
  }
  return {};
}

// Shows screens from `screen` on, as the screen loop does, while the script holds keys, and
// returns the screens named in turn. ExitScreen is not shown: it ends the walk.
inline std::vector<ScreenName> Walk(ReaderConsole& rc, ScreenName screen) {
  std::vector<ScreenName> visited;
  while (rc.backend.PendingKeys() > 0 && screen != ScreenName::ExitScreen) {
    screen = ShowScreen(rc.console, screen);
    visited.push_back(screen);
  }
  return visited;
}

}  // namespace orandelum
