// The pseudo-terminal harness itself, driven by small shell commands: if it misreads colours,
// positions, exit statuses or terminal modes, every end-to-end test built on it is wrong.

#include "support/pty_terminal.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/cp866.hpp"
#include "core/screen_model.hpp"
#include "support/model_text.hpp"

namespace orandelum::testing {
namespace {

using namespace orandelum::literals;

PtyOptions Shell(const std::string& script) {
  PtyOptions o;
  o.program = "/bin/sh";
  o.args = {"-c", script};
  return o;
}

// Runs a script to its end and returns the terminal with everything it wrote.
void RunToEnd(PtyTerminal& t) {
  const auto status = t.WaitExit();
  ASSERT_TRUE(status.has_value()) << t.ScreenText();
  ASSERT_TRUE(status->exited);
  ASSERT_EQ(status->code, 0);
}

TEST(PtyTerminal, SixteenColoursMapToThePaletteOrder) {
  // SGR 30-37 and 90-97 are in ANSI order; the harness reports the program's palette index.
  struct Case {
    const char* sgr;
    int fg;
    int bg;
  };
  const Case cases[] = {
      {"30;47", 0, 7},         {"31;47", 4, 7},  {"32;40", 2, 0},  {"33;46", 6, 3},
      {"34;41", 1, 4},         {"35;44", 5, 1},  {"36;43", 3, 6},  {"37;45", 7, 5},
      {"90;47", 8, 7},         {"91;47", 12, 7}, {"92;47", 10, 7}, {"93;47", 14, 7},
      {"94;47", 9, 7},         {"95;47", 13, 7}, {"96;47", 11, 7}, {"97;42", 15, 2},
      {"38;5;4;48;5;7", 1, 7},  // the 256-colour form of the same indices
  };
  std::string script = "printf '";
  for (const Case& c : cases) script += "\\033[" + std::string(c.sgr) + "mX";
  script += "\\033[0mY'";
  PtyTerminal t(Shell(script));
  RunToEnd(t);
  int column = 1;
  for (const Case& c : cases) {
    const TermCell cell = t.CellAt(1, column++);
    EXPECT_EQ(cell.ch, U'X');
    EXPECT_EQ(cell.fg, c.fg) << c.sgr;
    EXPECT_EQ(cell.bg, c.bg) << c.sgr;
  }
  const TermCell plain = t.CellAt(1, column);
  EXPECT_EQ(plain.ch, U'Y');
  EXPECT_EQ(plain.fg, -1);
  EXPECT_EQ(plain.bg, -1);
}

TEST(PtyTerminal, TextCursorAndBytes) {
  // Cursor to row 3 column 5, Russian text, cursor hidden, then moved to row 24 column 1.
  const std::string script = R"(printf '\033[3;5HСодержание:\033[?25l\033[24;1H')";
  PtyTerminal t(Shell(script));
  RunToEnd(t);
  EXPECT_EQ(t.TextAt(3, 5, 11), "Содержание:");
  EXPECT_EQ(t.RowText(3), "    Содержание:" + std::string(80 - 15, ' '));
  EXPECT_EQ(t.CellAt(3, 6).ch, U'о');
  EXPECT_EQ(t.CursorRow(), 24);
  EXPECT_EQ(t.CursorCol(), 1);
  EXPECT_FALSE(t.CursorVisible());
  // ESC [ 3 ; 5 H: 6 bytes; 10 Cyrillic letters of 2 bytes and a colon; 6 and 7 bytes more.
  EXPECT_EQ(t.BytesReceived(), 6u + 21u + 6u + 7u);
  EXPECT_EQ(t.Output().substr(0, 6), "\033[3;5H");
}

TEST(PtyTerminal, SendReachesTheProgramAndWaitForTextSeesTheAnswer) {
  PtyTerminal t(
      Shell("stty raw -echo; printf 'ready'; k=$(dd bs=1 count=3 2>/dev/null); "
            "printf '\\033[5;10H<%s>' \"$k\""));
  ASSERT_TRUE(t.WaitForText(1, 1, "ready"));
  t.Send("ы!");  // two bytes of UTF-8 and one ASCII byte
  EXPECT_TRUE(t.WaitForText(5, 10, "<ы!>")) << t.ScreenText();
  RunToEnd(t);
}

TEST(PtyTerminal, SendAndWaitReadWaitsUntilTheProgramHasReadTheBytes) {
  {
    // dd reads the three bytes and then waits for more without writing anything.
    PtyTerminal t(Shell("stty raw -echo; printf 'ready'; exec dd bs=1 count=4 of=/dev/null"));
    ASSERT_TRUE(t.WaitForText(1, 1, "ready"));
    EXPECT_TRUE(t.SendAndWaitRead("abc"));
    EXPECT_EQ(t.PendingInput(), 0u);
    EXPECT_TRUE(t.Running());
  }
  {
    // A program that reads nothing: the bytes stay in the queue.
    PtyTerminal t(Shell("stty raw -echo; printf 'ready'; exec sleep 30"));
    ASSERT_TRUE(t.WaitForText(1, 1, "ready"));
    EXPECT_FALSE(t.SendAndWaitRead("xy", 300ms));
    EXPECT_EQ(t.PendingInput(), 2u);
  }
}

TEST(PtyTerminal, EnvironmentHasTerminalLocaleAndExtraEntries) {
  PtyOptions o = Shell("printf '%s|%s|%s|%s' \"$TERM\" \"$LANG\" \"$LC_ALL\" \"$EXTRA\"");
  o.env = {"EXTRA=value one", "LANG=ignored-then-replaced"};
  o.env.emplace_back("LANG=C.UTF-8");
  PtyTerminal t(o);
  RunToEnd(t);
  EXPECT_EQ(t.TextAt(1, 1, 42), "xterm-256color|C.UTF-8|C.UTF-8|value one  ");
}

TEST(PtyTerminal, FaketimeSetsTheWallClockOfTheChild) {
  PtyOptions o = Shell("date '+%Y-%m-%d %H:%M'");
  o.faketime = "2024-05-20 12:34:56";
  PtyTerminal t(o);
  RunToEnd(t);
  EXPECT_EQ(t.TextAt(1, 1, 16), "2024-05-20 12:34");
}

TEST(PtyTerminal, StderrGoesToItsOwnPipe) {
  PtyOptions o = Shell("printf 'out'; printf 'err line\\n' >&2");
  o.capture_stderr = true;
  PtyTerminal t(o);
  RunToEnd(t);
  EXPECT_EQ(t.StderrText(), "err line\n");
  EXPECT_EQ(t.TextAt(1, 1, 4), "out ");
}

TEST(PtyTerminal, ExitStatusAndSignals) {
  {
    PtyTerminal t(Shell("exit 3"));
    const auto status = t.WaitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(Describe(*status), "exit 3");
  }
  {
    PtyTerminal t(Shell("printf 'waiting'; exec sleep 30"));
    ASSERT_TRUE(t.WaitForText(1, 1, "waiting"));
    EXPECT_FALSE(t.WaitExit(200ms).has_value());
    t.Signal(SIGTERM);
    const auto status = t.WaitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_FALSE(status->exited);
    EXPECT_EQ(status->signal, SIGTERM);
    EXPECT_GT(status->usage.ru_maxrss, 0);
  }
}

TEST(PtyTerminal, ClosingTheMasterHangsUpTheProgram) {
  PtyTerminal t(Shell("printf 'waiting'; exec sleep 30"));
  ASSERT_TRUE(t.WaitForText(1, 1, "waiting"));
  t.CloseMaster();
  const auto status = t.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->signal, SIGHUP);
}

TEST(PtyTerminal, TerminalModeIsReadAfterTheProgramChangedIt) {
  PtyTerminal t(Shell("stty raw -echo; printf 'raw'; exec sleep 30"));
  ASSERT_TRUE(t.WaitForText(1, 1, "raw"));
  const termios now = t.CurrentSlaveTermios();
  EXPECT_FALSE(SameMode(t.SlaveTermios(), now));
  EXPECT_NE(t.SlaveTermios().c_lflag & ICANON, 0u);
  EXPECT_EQ(now.c_lflag & ICANON, 0u);
  EXPECT_NE(DescribeModeDifference(t.SlaveTermios(), now).find("-ICANON"), std::string::npos);

  // A program that restores the mode before it ends leaves the same mode, read after its end.
  PtyTerminal r(Shell("s=$(stty -g); stty raw -echo; stty \"$s\"; printf 'done'"));
  RunToEnd(r);
  EXPECT_TRUE(SameMode(r.SlaveTermios(), r.CurrentSlaveTermios()))
      << DescribeModeDifference(r.SlaveTermios(), r.CurrentSlaveTermios());
}

TEST(PtyTerminal, ResizeReachesTheProgram) {
  PtyTerminal t(
      Shell("trap 'printf \"size %s\" \"$(stty size)\"; exit 0' WINCH; "
            "printf 'go'; while :; do sleep 0.05; done"));
  ASSERT_TRUE(t.WaitForText(1, 1, "go"));
  t.Resize(30, 100);
  EXPECT_TRUE(t.WaitUntil([](const PtyTerminal& p) {
    return p.RowText(1).find("size 30 100") != std::string::npos;
  })) << t.ScreenText();
  EXPECT_EQ(t.Columns(), 100);
}

TEST(PtyTerminal, TerminalQueriesAreAnswered) {
  // A cursor position report (ESC [ 6 n) is answered by the emulator through the terminal.
  PtyTerminal t(
      Shell("stty raw -echo; printf '\\033[7;9H\\033[6n'; "
            "r=$(dd bs=1 count=6 2>/dev/null | od -An -c | tr -d ' '); "
            "printf '\\033[1;1H%s' \"$r\""));
  RunToEnd(t);
  EXPECT_EQ(t.TextAt(1, 1, 9), "033[7;9R ");
}

TEST(PtyTerminal, CompareScreenListsEveryKindOfMismatch) {
  ScreenModel model;
  model.SetColor(0, 7);
  model.ClearScreen();
  model.Locate(2, 35);
  model.SetColor(4);
  PrintText(model, "Содержание:"_cp, false);
  model.Locate(24, 1);

  // The same screen drawn with escape sequences: light grey clear, red title.
  const std::string same = R"(printf '\033[30;47m\033[2J\033[2;35H\033[31mСодержание:')";
  {
    PtyTerminal t(Shell(same));
    RunToEnd(t);
    EXPECT_EQ(CompareScreen(t, model), "");
  }
  struct Case {
    const char* script;
    const char* report;  // a line that the mismatch list must hold
  };
  const Case cases[] = {
      // Wrong letter.
      {R"(printf '\033[30;47m\033[2J\033[2;35H\033[31mСодержание!')",
       "row 2 col 45: expected ':' fg 4 bg 7, shown '!' fg 4 bg 7"},
      // Wrong foreground (blue, not red).
      {R"(printf '\033[30;47m\033[2J\033[2;35H\033[34mСодержание:')",
       "row 2 col 35: expected 'С' fg 4 bg 7, shown 'С' fg 1 bg 7"},
      // Row 25 left on the default background.
      {R"(printf '\033[30;47m\033[1;24r\033[2J\033[r\033[25;1H\033[0m\033[K\033[2;35H\033[30;47m\033[31mСодержание:')",
       "row 25 col 1: expected ' ' fg 0 bg 7, shown ' ' fg -1 bg -1"},
  };
  for (const Case& c : cases) {
    PtyTerminal t(Shell(c.script));
    RunToEnd(t);
    const std::string diff = CompareScreen(t, model);
    EXPECT_NE(diff.find(c.report), std::string::npos) << c.script << "\n" << diff;
  }
}

TEST(PtyTerminal, BlankCellsAreComparedByBackgroundOnly) {
  ScreenModel model;
  model.SetColor(8, 7);
  model.ClearScreen();
  // Cleared with another foreground: the blanks look the same, so they match.
  PtyTerminal t(Shell(R"(printf '\033[34;47m\033[2J')"));
  RunToEnd(t);
  EXPECT_EQ(CompareScreen(t, model), "");
}

TEST(PtyTerminal, OpenContentsMenuPassesAStartScreen) {
  // A stand-in that shows a framed banner, waits for a key, then draws the menu's title and hint.
  const std::string script =
      "stty raw -echo; printf '\\033[2;3H┌──── Tarnveld (R) Orandelum 1.03 ────┐'; "
      "dd bs=1 count=1 >/dev/null 2>&1; "
      "printf '\\033[2J\\033[2;35HСодержание:\\033[23;55H[цифра - выбор, q - выход]'; sleep 30";
  PtyTerminal t(Shell(script));
  ASSERT_TRUE(OpenContentsMenu(t)) << t.ScreenText();
  EXPECT_TRUE(t.Running());
}

}  // namespace
}  // namespace orandelum::testing
