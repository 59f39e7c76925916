// The closing screen on a pseudo-terminal read by libvterm, reached from a menu and from a page
// of text in other colours: its blank cells hold the screen's own text colour, so that the user's
// cursor on them after the end is not in the banner's red, and a run that never edited a line
// never sends a cursor shape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pty_terminal.hpp"

namespace orandelum::testing {
namespace {

// Whether the bytes hold a cursor shape (ESC [ n SP q).
bool SendsACursorShape(const std::string& bytes) {
  for (std::size_t at = bytes.find(" q"); at != std::string::npos; at = bytes.find(" q", at + 1)) {
    std::size_t start = at;
    while (start > 0 && bytes[start - 1] >= '0' && bytes[start - 1] <= '9') --start;
    if (start >= 2 && bytes.compare(start - 2, 2, "\x1b[") == 0) return true;
  }
  return false;
}

TEST(ClosingScreen, BlankCellsInTheTextColourAndNoCursorShape) {
  const struct {
    const char* name;
    std::vector<std::string> keys;  // from the contents menu, each answered before the next
  } routes[] = {
      {"from the contents menu", {"q"}},
      {"from the Lord's prayer", {"2", "4", "q"}},
  };
  for (const auto& route : routes) {
    SCOPED_TRACE(route.name);
    PtyOptions options;
    options.env = {"ALSA_CONFIG_PATH=/dev/null"};
    PtyTerminal t(options);
    ASSERT_TRUE(OpenContentsMenu(t)) << t.ScreenText();
    for (const std::string& key : route.keys) {
      const std::size_t before = t.BytesReceived();
      t.Send(key);
      ASSERT_TRUE(t.WaitForBytes(before, 1)) << key;
    }
    const auto status = t.WaitExit();
    ASSERT_TRUE(status.has_value()) << t.ScreenText();
    EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status);
    EXPECT_EQ(t.TextAt(2, 11, 28), "Tarnveld (R) Orandelum 1.03 ");
    // Every row but the two of text (whose blanks between words are the text's own).
    int blanks = 0;
    for (int r = 1; r <= 25; ++r) {
      if (r == 2 || r == 5) continue;
      for (int c = 1; c <= 80; ++c) {
        const TermCell cell = t.CellAt(r, c);
        if (cell.ch != U' ') continue;
        ++blanks;
        ASSERT_EQ(cell.fg, 0) << "row " << r << " column " << c;
        ASSERT_EQ(cell.bg, 7) << "row " << r << " column " << c;
      }
    }
    EXPECT_EQ(blanks, 23 * 80);
    EXPECT_EQ(t.CursorRow(), 6);
    EXPECT_EQ(t.CursorCol(), 1);
    EXPECT_FALSE(SendsACursorShape(t.Output()));
  }
}

}  // namespace
}  // namespace orandelum::testing
