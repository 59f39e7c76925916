// Line input on a real terminal: a small program asks for one line behind a prompt and shows the
// bytes of what came back, on a pseudo-terminal read by a terminal emulator.

#include <gtest/gtest.h>

#include <string>

#include "support/pty_terminal.hpp"

namespace orandelum {
namespace {

using testing::PtyTerminal;

constexpr int kShapeBlock = 1;
constexpr int kShapeUnderline = 2;

TEST(LineInputOnTerminal, CyrillicTypedInUtf8ComesBackInCodePage866) {
  testing::PtyOptions options;
  options.program = LINE_INPUT_PROBE;
  PtyTerminal term(options);
  ASSERT_TRUE(term.WaitForText(5, 1, " Введите ")) << term.ScreenText();
  ASSERT_TRUE(term.WaitUntil([](const PtyTerminal& t) { return t.CursorVisible(); }));
  EXPECT_EQ(term.CursorShape(), kShapeUnderline);

  term.Send("Привет ёЁ");
  ASSERT_TRUE(term.WaitForText(5, 1, " Введите Привет ёЁ")) << term.ScreenText();
  ASSERT_TRUE(term.WaitUntil([](const PtyTerminal& t) { return t.CursorCol() == 19; }));
  EXPECT_EQ(term.CursorRow(), 5);
  EXPECT_TRUE(term.CursorVisible());

  // Insert mode shows a block; turned off again, an underline.
  term.Send("\x1b[2~");
  EXPECT_TRUE(term.WaitUntil([](const PtyTerminal& t) { return t.CursorShape() == kShapeBlock; }));
  term.Send("\x1b[2~");
  EXPECT_TRUE(
      term.WaitUntil([](const PtyTerminal& t) { return t.CursorShape() == kShapeUnderline; }));

  term.Send("\r");
  // П р и в е т, a blank, ё Ё in code page 866.
  ASSERT_TRUE(term.WaitForText(6, 1, "8F E0 A8 A2 A5 E2 20 F1 F0 end")) << term.ScreenText();
  EXPECT_FALSE(term.CursorVisible());
  EXPECT_EQ(term.TextAt(5, 1, 19), " Введите Привет ёЁ ");

  term.Send("x");
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value()) << "the probe did not end after a key";
  EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
}

TEST(LineInputOnTerminal, CtrlCEndsTheProgramAfterAKey) {
  testing::PtyOptions options;
  options.program = LINE_INPUT_PROBE;
  PtyTerminal term(options);
  ASSERT_TRUE(term.WaitForText(5, 1, " Введите ")) << term.ScreenText();
  term.Send("12");
  ASSERT_TRUE(term.WaitForText(5, 10, "12"));
  term.Send("\x03");
  ASSERT_TRUE(term.WaitForText(5, 1, " Введите 12*Break*")) << term.ScreenText();
  ASSERT_TRUE(term.WaitForText(6, 1, "Hit any key to return to system")) << term.ScreenText();
  EXPECT_TRUE(term.Running());
  term.Send("k");
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value()) << "the probe did not end after a key";
  EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
  EXPECT_TRUE(term.CursorVisible());
}

}  // namespace
}  // namespace orandelum
