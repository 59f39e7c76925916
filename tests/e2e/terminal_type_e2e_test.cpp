// A TERM that names no terminal the terminfo library could look up: the program starts as on an
// unknown terminal, with xterm's sequences.

#include <gtest/gtest.h>

#include <string>

#include "support/pty_terminal.hpp"

namespace orandelum {
namespace {

using testing::PtyOptions;
using testing::PtyTerminal;

TEST(UnusableTerminalType, StartsAsAnUnknownTerminal) {
  const std::string types[] = {std::string(300, 'x'), "xterm-256color\x1b[2J", "xterm\x7f"};
  for (const std::string& type : types) {
    SCOPED_TRACE(type.size());
    PtyOptions options;
    options.env = {"TERM=" + type};
    options.capture_stderr = true;
    PtyTerminal term(options);
    ASSERT_TRUE(term.WaitUntil(testing::StartScreenShown)) << term.StderrText();
    ASSERT_TRUE(testing::OpenContentsMenu(term)) << term.ScreenText();
    term.Send("q");
    const auto status = term.WaitExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end after q";
    EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
    EXPECT_EQ(term.StderrText(), "");
  }
}

}  // namespace
}  // namespace orandelum
