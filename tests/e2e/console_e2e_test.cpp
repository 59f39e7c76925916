// The built program on a pseudo-terminal read by a terminal emulator: the contents menu cell by
// cell, redraws that send (almost) nothing, Cyrillic keys, the closing screen left on the
// terminal, and the terminal handed back in its mode on every way out.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/cp866.hpp"
#include "core/screen_model.hpp"
#include "screens/screen_loop.hpp"
#include "support/in_memory_screens.hpp"
#include "support/memory_backend.hpp"
#include "support/pty_terminal.hpp"
#include "support/screen_text.hpp"

extern char** environ;

namespace orandelum {
namespace {

using namespace literals;
using namespace std::chrono_literals;
using testing::MenuAfter;
using testing::PtyOptions;
using testing::PtyTerminal;
using testing::TermCell;

bool ShowsModel(const PtyTerminal& t, const ScreenModel& model) {
  return testing::CompareScreen(t, model).empty();
}

class ContentsMenu : public ::testing::Test {
 protected:
  static PtyOptions Options() {
    PtyOptions o;
    o.capture_stderr = true;
    return o;
  }
  void SetUp() override {
    ASSERT_TRUE(testing::OpenContentsMenu(t_)) << t_.ScreenText();
    ASSERT_TRUE(t_.WaitUntil([&](const PtyTerminal& t) { return ShowsModel(t, menu_); }))
        << testing::CompareScreen(t_, menu_);
  }
  // Sends a key that must change nothing and waits until the program has read it and its output
  // (if any) has ended; returns the number of bytes that output had.
  std::size_t SendUnchanging(std::string_view key) {
    const std::size_t before = t_.BytesReceived();
    EXPECT_TRUE(t_.SendAndWaitRead(key));
    t_.Pump(300ms);
    return t_.BytesReceived() - before;
  }
  void ExpectEnds() {
    const auto status = t_.WaitExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end\n" << t_.ScreenText();
    EXPECT_TRUE(status->exited) << testing::Describe(*status);
    EXPECT_EQ(status->code, 0);
  }

  PtyTerminal t_{Options()};
  const ScreenModel menu_ = MenuAfter({});
};

TEST_F(ContentsMenu, IsShownCellByCellWithAHiddenCursor) {
  testing::ExpectScreenEquals(t_, menu_);

  // Absolute expectations, independent of the in-memory drawing.
  ExpectText(t_, 2, 35, "Содержание:"_cp, 4);
  ExpectText(t_, 3, 35, "----------"_cp, 4);
  const std::string_view items[] = {
      "1. Заповеди"_cp,
      "2. Наиболее часто используемые молитвы"_cp,
      "3. Великие церковные праздники"_cp,
      "4. Таинства"_cp,
      "5. Тропари"_cp,
      "6. Расчет дня православной ПАСХИ"_cp,
  };
  for (int i = 0; i < 6; ++i) {
    ExpectText(t_, 5 + i, 22, items[i], 0);
    EXPECT_EQ(t_.CellAt(5 + i, 21).ch, U' ');
  }
  ExpectText(t_, 23, 55, "[цифра - выбор, q - выход]"_cp, 1);
  EXPECT_EQ(t_.CellAt(23, 80).ch, U']');
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(t_.CellAt(row, column).bg, 7) << "row " << row << " column " << column;
    }
  }
  // Hidden, the cursor is not moved after the text: where it stands cannot be seen.
  EXPECT_FALSE(t_.CursorVisible());
  EXPECT_FALSE(t_.AltScreenRequested());
  EXPECT_EQ(t_.StderrText(), "");
}

TEST_F(ContentsMenu, KeysItDoesNotKnowDrawItAgainIdentically) {
  // Each key is read and answered before the next is sent; Esc last but one, after which the
  // quiet wait exceeds the Esc timeout, so 'q' is not taken for Alt+q.
  const std::pair<const char*, std::string_view> keys[] = {
      {"Latin letter", "x"},
      {"digit 7", "7"},
      {"Up arrow", "\x1b[A"},
      {"Left arrow (SS3)", "\x1bOD"},
      {"Page Down, scan code 81 like 'Q'", "\x1b[6~"},
      {"F1", "\x1bOP"},
      {"Ctrl+C", "\x03"},
      {"Enter", "\r"},
      {"Esc", "\x1b"},
  };
  for (const auto& [name, key] : keys) {
    // The menu drawn again looks as it did: nothing is sent.
    EXPECT_EQ(SendUnchanging(key), 0u) << name;
    EXPECT_TRUE(t_.Running()) << name;
    testing::ExpectScreenEquals(t_, menu_);
    EXPECT_FALSE(t_.CursorVisible()) << name;
  }
  t_.Send("q");
  ExpectEnds();
}

TEST_F(ContentsMenu, CyrillicLettersArriveAsTheirCodePageCodes) {
  // 'ы' is 235 and 'Ы' 155: the screen shown is the one the screens show for those codes.
  const std::pair<std::string_view, std::uint8_t> letters[] = {{"ы", 235}, {"Ы", 155}};
  for (const auto& [utf8, code] : letters) {
    PtyTerminal t;
    ASSERT_TRUE(testing::OpenContentsMenu(t));
    const ScreenModel expected = MenuAfter({code});
    ASSERT_TRUE(t.SendAndWaitRead(utf8));
    EXPECT_TRUE(t.WaitUntil([&](const PtyTerminal& p) { return ShowsModel(p, expected); }))
        << "after " << int{code} << ":\n"
        << testing::CompareScreen(t, expected);
    EXPECT_TRUE(t.Running());
  }
  // The screen for 235 is the screen for 155, and for neither the screen of a Latin look-alike.
  EXPECT_EQ(MenuAfter({235}).Cells(), MenuAfter({155}).Cells());
}

TEST_F(ContentsMenu, DigitOpensItsMenuAndEscReturns) {
  const ScreenModel commandments = MenuAfter({'1'});
  ASSERT_NE(commandments.Cells(), menu_.Cells());
  t_.Send("1");
  EXPECT_TRUE(t_.WaitUntil([&](const PtyTerminal& t) { return ShowsModel(t, commandments); }))
      << testing::CompareScreen(t_, commandments);
  t_.Send("\x1b");
  EXPECT_TRUE(t_.WaitUntil([&](const PtyTerminal& t) { return ShowsModel(t, menu_); }))
      << testing::CompareScreen(t_, menu_);
}

class Quitting : public ::testing::TestWithParam<const char*> {};

TEST_P(Quitting, LeavesTheClosingScreenAndTheTerminalAsItWas) {
  PtyOptions o;
  o.capture_stderr = true;
  PtyTerminal t(o);
  ASSERT_TRUE(testing::OpenContentsMenu(t));
  t.Send(GetParam());
  const auto status = t.WaitExit();
  ASSERT_TRUE(status.has_value()) << t.ScreenText();
  EXPECT_TRUE(status->exited) << testing::Describe(*status);
  EXPECT_EQ(status->code, 0);

  testing::ExpectScreenEquals(t, MenuAfter({'q'}));
  ExpectText(t, 2, 11, "Tarnveld (R) Orandelum 1.03 "_cp, 4);
  // The rights notice: 33 characters in columns 39 to 71 naming Tarnveld and 2001.
  const std::string notice = t.TextAt(2, 39, 33);
  EXPECT_NE(notice.find("Tarnveld"), std::string::npos) << notice;
  EXPECT_NE(notice.find("2001"), std::string::npos) << notice;
  EXPECT_NE(t.CellAt(2, 71).ch, U' ');
  EXPECT_EQ(t.TextAt(2, 72, 9), std::string(9, ' '));
  for (int column = 39; column <= 71; ++column) {
    const TermCell cell = t.CellAt(2, column);
    if (cell.ch != U' ') {
      EXPECT_EQ(cell.fg, 0) << "column " << column;
    }
  }
  ExpectText(t, 5, 31, "All rights reserved."_cp, 0);
  EXPECT_EQ(t.RowText(1), std::string(80, ' '));
  EXPECT_EQ(t.CellAt(25, 80).bg, 7);

  EXPECT_TRUE(t.CursorVisible());
  EXPECT_EQ(t.CursorRow(), 6);
  EXPECT_EQ(t.CursorCol(), 1);
  EXPECT_TRUE(testing::SameMode(t.SlaveTermios(), t.CurrentSlaveTermios()))
      << testing::DescribeModeDifference(t.SlaveTermios(), t.CurrentSlaveTermios());
  EXPECT_EQ(t.StderrText(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, Quitting, ::testing::Values("q", "Q"),
                         [](const ::testing::TestParamInfo<const char*>& param_info) {
                           return std::string(param_info.param[0] == 'q' ? "Lower" : "Upper");
                         });

struct SignalCase {
  const char* name;
  int sig;
  // A crash signal is raised again after the terminal is restored: the program dies of it.
  bool dies_of_it;
  friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
};

class SignalledFromOutside : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalledFromOutside, EndsAndHandsTheTerminalBack) {
  PtyTerminal t;
  ASSERT_TRUE(testing::OpenContentsMenu(t));
  ASSERT_FALSE(testing::SameMode(t.SlaveTermios(), t.CurrentSlaveTermios()))
      << "the program runs in the terminal's own mode";
  t.Signal(GetParam().sig);
  const auto status = t.WaitExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  if (GetParam().dies_of_it) {
    EXPECT_FALSE(status->exited);
    EXPECT_EQ(status->signal, GetParam().sig) << testing::Describe(*status);
  }
  EXPECT_TRUE(testing::SameMode(t.SlaveTermios(), t.CurrentSlaveTermios()))
      << testing::DescribeModeDifference(t.SlaveTermios(), t.CurrentSlaveTermios());
  EXPECT_TRUE(t.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalledFromOutside,
    ::testing::Values(
        SignalCase{"Term", SIGTERM, false}, SignalCase{"Hangup", SIGHUP, false},
        SignalCase{"Interrupt", SIGINT, false}, SignalCase{"Segfault", SIGSEGV, true},
        // Every other signal that ends a process by default
        // ends the program the same way, and by that signal.
        SignalCase{"Quit", SIGQUIT, true}, SignalCase{"User1", SIGUSR1, true},
        SignalCase{"User2", SIGUSR2, true}, SignalCase{"Alarm", SIGALRM, true},
        SignalCase{"BrokenPipe", SIGPIPE, true}, SignalCase{"CpuLimit", SIGXCPU, true},
        SignalCase{"FileSizeLimit", SIGXFSZ, true}, SignalCase{"VirtualAlarm", SIGVTALRM, true},
        SignalCase{"Profiling", SIGPROF, true}, SignalCase{"Poll", SIGIO, true},
        SignalCase{"Power", SIGPWR, true}, SignalCase{"StackFault", SIGSTKFLT, true},
        SignalCase{"RealTimeFirst", SIGRTMIN, true}, SignalCase{"RealTimeLast", SIGRTMAX, true},
        // Faults sent from outside: restored, then their own
        // default action.
        SignalCase{"Trap", SIGTRAP, true}, SignalCase{"BadSystemCall", SIGSYS, true},
        SignalCase{"Abort", SIGABRT, true}),
    [](const ::testing::TestParamInfo<SignalCase>& param_info) {
      return std::string(param_info.param.name);
    });

// A second tone waits for the first to end, up to an hour; a signal that ends the program is not
// left waiting behind it.
TEST(SignalledWhileAToneWaits, EndsTheProgramAtOnce) {
  PtyTerminal t;
  ASSERT_TRUE(testing::OpenContentsMenu(t));
  t.Send("ы");
  ASSERT_TRUE(t.WaitForText(2, 32, "Генератор звуков")) << t.ScreenText();
  t.Send("440\r600\r");
  ASSERT_TRUE(t.WaitForText(10, 1, " Будем еще генерировать звуки?")) << t.ScreenText();
  t.Send("y");
  // The screen cleared for a new tone: the question and the old duration are gone.
  ASSERT_TRUE(t.WaitUntil([](const PtyTerminal& p) {
    return p.RowText(7) == std::string(80, ' ') && p.RowText(10) == std::string(80, ' ');
  })) << t.ScreenText();
  // The second tone: once its duration is entered the program waits for the first, ten minutes
  // long, to end (the question does not come back meanwhile).
  ASSERT_TRUE(t.SendAndWaitRead("440\r1\r"));
  t.Pump(300ms);
  ASSERT_EQ(t.RowText(10), std::string(80, ' ')) << t.ScreenText();
  t.Signal(SIGTERM);
  const auto status = t.WaitExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end while it waited for a tone";
  EXPECT_TRUE(testing::SameMode(t.SlaveTermios(), t.CurrentSlaveTermios()))
      << testing::DescribeModeDifference(t.SlaveTermios(), t.CurrentSlaveTermios());
  EXPECT_TRUE(t.CursorVisible());
}

TEST(ClosedTerminal, HangingUpEndsTheProgram) {
  PtyTerminal t;
  ASSERT_TRUE(testing::OpenContentsMenu(t));
  t.CloseMaster();
  const auto status = t.WaitExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end after the hang-up";
  EXPECT_TRUE(status->exited || status->signal == SIGHUP) << testing::Describe(*status);
}

std::string StandardErrorOf(pid_t pid) {
  char target[256] = {};
  const std::string link = "/proc/" + std::to_string(pid) + "/fd/2";
  const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

// A library's message written to standard error would land on the screen when standard error is
// the terminal itself; the program points it elsewhere. Standard error that is not the terminal
// (a pipe, a file) is left alone.
TEST(StandardError, OnTheTerminalItIsTurnedAwayAndElsewhereKept) {
  PtyTerminal on_terminal;
  ASSERT_TRUE(testing::OpenContentsMenu(on_terminal));
  EXPECT_EQ(StandardErrorOf(on_terminal.Pid()), "/dev/null");

  PtyOptions piped;
  piped.capture_stderr = true;
  PtyTerminal to_pipe(piped);
  ASSERT_TRUE(testing::OpenContentsMenu(to_pipe));
  EXPECT_EQ(StandardErrorOf(to_pipe.Pid()).rfind("pipe:", 0), 0U) << StandardErrorOf(to_pipe.Pid());
}

// Runs the program with the given standard input, output and error descriptors; returns its wait
// status.
int RunWith(int in, int out, int err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  char program[] = ORANDELUM_BINARY;
  char* argv[] = {program, nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

std::string ReadAll(int fd) {
  std::string s;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) s.append(buffer, static_cast<std::size_t>(n));
  return s;
}

TEST(WithoutATerminal, PrintsOneLineAndExitsWithStatusOne) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before{};
  tcgetattr(slave, &before);
  const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  ASSERT_GE(null_fd, 0);

  struct Case {
    const char* name;
    int in;  // -1: a pipe
    int out;
  };
  const Case cases[] = {
      {"input from /dev/null, output to a pipe", null_fd, -1},
      {"input from a pipe, output to a terminal", -1, slave},
      {"input from a terminal, output to a pipe", slave, -1},
  };
  for (const Case& c : cases) {
    int in_pipe[2];
    int out_pipe[2];
    int err_pipe[2];
    ASSERT_EQ(pipe2(in_pipe, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out_pipe, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(err_pipe, O_CLOEXEC), 0);
    const int status =
        RunWith(c.in >= 0 ? c.in : in_pipe[0], c.out >= 0 ? c.out : out_pipe[1], err_pipe[1]);
    for (const int fd : {in_pipe[0], in_pipe[1], out_pipe[1], err_pipe[1]}) close(fd);
    const std::string out = ReadAll(out_pipe[0]);
    const std::string err = ReadAll(err_pipe[0]);
    close(out_pipe[0]);
    close(err_pipe[0]);

    EXPECT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.name;
    EXPECT_EQ(err.rfind("orandelum: ", 0), 0u) << c.name << ": " << err;
    ASSERT_FALSE(err.empty()) << c.name;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << c.name << ": not one line: " << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << c.name;
    EXPECT_EQ(out, "") << c.name;
  }
  // Nothing reached the terminal, and its mode is untouched.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  EXPECT_EQ(ReadAll(master), "");
  termios after{};
  tcgetattr(slave, &after);
  EXPECT_TRUE(testing::SameMode(before, after)) << testing::DescribeModeDifference(before, after);
  close(null_fd);
  close(slave);
  close(master);
}

}  // namespace
}  // namespace orandelum
