// The start screen's clock on a pseudo-terminal read by libvterm, on terminals that show no
// colour: between the changes of its second it sends nothing, and where the cursor cannot be
// hidden it waits at the start of row 24, not over the clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pty_terminal.hpp"

namespace orandelum::testing {
namespace {

bool ClockRunning(const PtyTerminal& t) {
  return t.TextAt(20, 60, 18) == "Нажмите any key..." && t.TextAt(16, 39, 1) == ":" &&
         t.TextAt(16, 42, 1) == ":";
}

TEST(ClockWithoutColour, SendsOnlyTheChangesOfItsSeconds) {
  const struct {
    const char* name;
    std::vector<std::string> env;
    bool cursor_hidden;
  } cases[] = {
      {"vt100", {"TERM=vt100"}, false},
      {"xterm-256color with NO_COLOR", {"NO_COLOR=1"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtyOptions options;
    options.env = c.env;
    options.env.emplace_back("ALSA_CONFIG_PATH=/dev/null");
    PtyTerminal t(options);
    ASSERT_TRUE(t.WaitUntil(ClockRunning)) << t.ScreenText();
    const std::string time_before = t.TextAt(16, 37, 8);
    const std::size_t mark = t.BytesReceived();
    // A second and a bit: one or two changes of the second, some seventy frames.
    t.Pump(5s, 1200ms);
    const std::size_t bytes = t.BytesReceived() - mark;
    EXPECT_NE(t.TextAt(16, 37, 8), time_before);
    EXPECT_GT(bytes, 0U);
    // A change of the second is its digits and the moves to them and back: a few bytes each.
    EXPECT_LT(bytes, 2U * 24U) << bytes << " bytes";
    if (!c.cursor_hidden) {
      EXPECT_EQ(t.CursorRow(), 24);
      EXPECT_EQ(t.CursorCol(), 1);
    } else {
      EXPECT_FALSE(t.CursorVisible());
    }
  }
}

}  // namespace
}  // namespace orandelum::testing
