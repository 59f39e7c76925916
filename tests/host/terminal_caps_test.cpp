// The capabilities of real terminfo entries (ncurses-base and ncurses-term).

#include "host/terminal_caps.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orandelum {
namespace {

TEST(TerminalCaps, FromTerminfoEntries) {
  using S = CursorShapeStyle;
  const struct {
    const char* type = nullptr;
    TerminalCaps want;
  } cases[] = {
      {"xterm-256color", {true, 256, true, true, S::kDecscusr}},
      {"tmux-256color", {false, 256, true, true, S::kDecscusr}},
      {"screen", {false, 8, true, true, S::kNone}},
      {"screen-256color", {false, 256, true, true, S::kNone}},
      {"linux", {true, 8, true, true, S::kLinux}},
      {"vt100", {false, 0, true, false, S::kNone}},
      {"dumb", {false, 0, false, false, S::kNone}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const TerminalCaps got = CapsOfTerminalType(c.type);
    EXPECT_EQ(got.back_colour_erase, c.want.back_colour_erase);
    EXPECT_EQ(got.colours, c.want.colours);
    EXPECT_EQ(got.cursor_addressing, c.want.cursor_addressing);
    EXPECT_EQ(got.cursor_visibility, c.want.cursor_visibility);
    EXPECT_EQ(got.cursor_shape, c.want.cursor_shape);
  }
}

TEST(TerminalCaps, UnsetOrUnknownTypeGivesXtermCompatibleDefaults) {
  EXPECT_EQ(CapsOfTerminalType(nullptr), TerminalCaps{});
  EXPECT_EQ(CapsOfTerminalType(""), TerminalCaps{});
  EXPECT_EQ(CapsOfTerminalType("no-such-terminal-type"), TerminalCaps{});
  EXPECT_EQ(TerminalCaps{}, (TerminalCaps{true, 16, true, true, CursorShapeStyle::kDecscusr}));
  // TERM is what ReadTerminalCaps reads.
  const char* saved = std::getenv("TERM");
  const std::string old = saved != nullptr ? saved : "";
  setenv("TERM", "vt100", 1);
  EXPECT_EQ(ReadTerminalCaps(), CapsOfTerminalType("vt100"));
  unsetenv("TERM");
  EXPECT_EQ(ReadTerminalCaps(), TerminalCaps{});
  if (saved != nullptr) setenv("TERM", old.c_str(), 1);
}

}  // namespace
}  // namespace orandelum
