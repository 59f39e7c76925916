// The built program on a pseudo-terminal when the terminal misbehaves: it stops reading while the
// program writes, a long paste arrives, or the program starts with signals ignored.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/in_memory_screens.hpp"
#include "support/pty_terminal.hpp"

namespace orandelum {
namespace {

using namespace std::chrono_literals;
using testing::MenuAfter;
using testing::PtyOptions;
using testing::PtyTerminal;
using Clock = std::chrono::steady_clock;

// Whether the program has ended, without reaping it (and without reading its terminal).
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

std::string LinkOf(const std::string& path) {
  std::error_code error;
  const auto target = std::filesystem::read_symlink(path, error);
  return error ? std::string() : target.string();
}

// The file status flags of one of the program's descriptors, from /proc, or -1.
int FlagsOf(pid_t pid, const std::string& fd) {
  std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + fd);
  std::string field;
  while (info >> field) {
    if (field == "flags:") {
      std::string octal;
      info >> octal;
      return static_cast<int>(std::stol(octal, nullptr, 8));
    }
  }
  return -1;
}

// Descriptors of the program, other than 0, 1 and 2, that are its terminal opened non-blocking.
int OwnNonBlockingTerminals(pid_t pid) {
  const std::string fd_dir = "/proc/" + std::to_string(pid) + "/fd";
  const std::string terminal = LinkOf(fd_dir + "/0");
  // The controlling terminal opened through /dev/tty is this same terminal.
  int count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(fd_dir, error)) {
    const std::string name = entry.path().filename().string();
    if (name == "0" || name == "1" || name == "2") continue;
    const std::string link = LinkOf(entry.path().string());
    if (terminal.empty() || (link != terminal && link != "/dev/tty")) continue;
    const int flags = FlagsOf(pid, name);
    if (flags >= 0 && (flags & O_NONBLOCK) != 0) ++count;
  }
  return count;
}

// Whether a key sent now stays unread for a whole second: the program is held in its output.
bool HeldInOutput(PtyTerminal& t) {
  t.Send("x");
  const auto until = Clock::now() + 1s;
  while (Clock::now() < until) {
    if (t.PendingInput() == 0) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

struct StallCase {
  const char* name;
  bool stop_flow;    // output stopped with tcflow(TCOOFF); otherwise the master is not read
  bool other_user;   // run as another user, who cannot open the terminal's own name again
  bool controlling;  // the terminal is the session's controlling terminal (/dev/tty)
  friend void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }
};

class StalledTerminal : public ::testing::TestWithParam<StallCase> {};

// A terminal that stops reading holds every write; a signal that ends the program ends it all
// the same, with the terminal's modes given back, and standard output's flags as they were.
TEST_P(StalledTerminal, SigtermEndsTheProgramWithinASecond) {
  const StallCase& c = GetParam();
  PtyOptions o;
  o.keep_slave = true;
  o.controlling_terminal = c.controlling;
  if (c.other_user) {
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) {
      GTEST_SKIP() << "needs root and setpriv to run the program as another user";
    }
    o.program = "/usr/bin/setpriv";
    o.args = {"--reuid=65534", "--regid=65534", "--clear-groups", ORANDELUM_BINARY};
  }
  PtyTerminal t(o);
  ASSERT_TRUE(testing::OpenContentsMenu(t)) << t.ScreenText();
  t.Pump(200ms);
  // The program writes to a descriptor of its own, opened through /dev/tty or the terminal's
  // name; only another user without a controlling terminal, who can open neither, writes to
  // standard output itself.
  EXPECT_EQ(OwnNonBlockingTerminals(t.Pid()), c.other_user && !c.controlling ? 0 : 1);
  const int flags_before = t.SharedFileFlags();
  ASSERT_GE(flags_before, 0);

  if (c.stop_flow) t.StopOutput();
  // Full repaints (a SIGWINCH draws everything) until the terminal holds the program.
  bool held = false;
  for (int round = 0; round < 40 && !held; ++round) {
    for (int i = 0; i < 25; ++i) {
      t.Signal(SIGWINCH);
      std::this_thread::sleep_for(5ms);
    }
    held = HeldInOutput(t);
  }
  ASSERT_TRUE(held) << "the program never waited on its output";
  if (!c.stop_flow) {
    EXPECT_GT(t.PendingOutput(), 0u);
  }

  t.Signal(SIGTERM);
  const auto sent = Clock::now();
  while (!HasEnded(t.Pid()) && Clock::now() - sent < 5s) std::this_thread::sleep_for(5ms);
  const auto took = Clock::now() - sent;
  EXPECT_LT(took, 1s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                      << " ms";
  const auto status = t.WaitExit(1s);
  if (c.stop_flow) t.ResumeOutput();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_FALSE(status->exited);
  EXPECT_EQ(status->signal, SIGTERM) << testing::Describe(*status);
  EXPECT_TRUE(testing::SameMode(t.SlaveTermios(), t.CurrentSlaveTermios()))
      << testing::DescribeModeDifference(t.SlaveTermios(), t.CurrentSlaveTermios());
  EXPECT_EQ(t.SharedFileFlags(), flags_before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StalledTerminal,
    ::testing::Values(StallCase{"NotRead", false, false, true},
                      StallCase{"OutputStopped", true, false, true},
                      StallCase{"NotReadOtherUser", false, true, true},
                      StallCase{"OutputStoppedOtherUser", true, true, true},
                      StallCase{"NotReadNoControllingTerminal", false, false, false},
                      StallCase{"NotReadOtherUserNoControllingTerminal", false, true, false}),
    [](const ::testing::TestParamInfo<StallCase>& param_info) {
      return std::string(param_info.param.name);
    });

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Text the contents menu has no use for: no digit, no q, no ы.
std::string PasteOf(std::size_t size) {
  const std::string line =
      "Мороз и солнце, день чудесен. The lazy brown fox jumps over the dog.\r\n";
  std::string text;
  text.reserve(size + line.size());
  while (text.size() < size) text += line;
  return text;
}

// Ends the program from the contents menu with q; returns how it ended and how long q took.
std::optional<testing::ExitStatus> QuitAfter(PtyTerminal& t, Clock::duration& took) {
  const auto sent = Clock::now();
  t.Send("q");
  const auto status = t.WaitExit(20s);
  took = Clock::now() - sent;
  return status;
}

// A paste of megabytes is held back by the terminal while the program takes its keys: memory
// stays as in a quiet run, and a q typed after it acts at once.
TEST(Paste, OfMegabytesKeepsMemoryFlatAndAQAfterItActsAtOnce) {
  long quiet_peak_kib = 0;
  {
    PtyTerminal quiet;
    ASSERT_TRUE(testing::OpenContentsMenu(quiet));
    Clock::duration took{};
    const auto status = QuitAfter(quiet, took);
    ASSERT_TRUE(status.has_value());
    quiet_peak_kib = status->usage.ru_maxrss;
  }

  // Under the sanitizers the program takes keys ten times slower: a paste of one megabyte, which
  // read ahead would still take several megabytes to hold.
  const std::size_t size = kSanitized ? std::size_t{1} << 20 : std::size_t{4} << 20;
  PtyTerminal t;
  ASSERT_TRUE(testing::OpenContentsMenu(t));
  t.Send(PasteOf(size));
  Clock::duration took{};
  const auto status = QuitAfter(t, took);
  ASSERT_TRUE(status.has_value()) << "the program did not end after the paste";
  EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
  EXPECT_LT(took, 2s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                      << " ms from the last byte of the paste to the end";
  testing::ExpectScreenEquals(t, MenuAfter({'q'}));
  EXPECT_LE(status->usage.ru_maxrss, quiet_peak_kib + 1024)
      << "peak memory " << status->usage.ru_maxrss << " KiB, quiet run " << quiet_peak_kib;
}

// A signal ignored when the program starts (SIGHUP under nohup, SIGPIPE, SIGINT in a background
// job) stays ignored: the program goes on, in its own mode, and q ends it as usual.
class IgnoredAtStart : public ::testing::TestWithParam<int> {};

TEST_P(IgnoredAtStart, StaysIgnored) {
  PtyOptions o;
  o.ignored_signals = {GetParam()};
  PtyTerminal t(o);
  ASSERT_TRUE(testing::OpenContentsMenu(t));
  t.Signal(GetParam());
  ASSERT_TRUE(t.SendAndWaitRead("x"));
  t.Pump(300ms);
  EXPECT_TRUE(t.Running());
  EXPECT_FALSE(testing::SameMode(t.SlaveTermios(), t.CurrentSlaveTermios()));
  ASSERT_TRUE(t.SendAndWaitRead("1"));
  EXPECT_TRUE(t.WaitUntil([](const PtyTerminal& p) {
    return testing::CompareScreen(p, MenuAfter({'1'})).empty();
  })) << testing::CompareScreen(t, MenuAfter({'1'}));
  t.Send("\x1b");
  ASSERT_TRUE(t.WaitUntil(
      [](const PtyTerminal& p) { return testing::CompareScreen(p, MenuAfter({})).empty(); }));
  t.Send("q");
  const auto status = t.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredAtStart,
                         ::testing::Values(SIGHUP, SIGPIPE, SIGINT, SIGUSR1, SIGALRM),
                         [](const ::testing::TestParamInfo<int>& param_info) {
                           return std::string(sigabbrev_np(param_info.param));
                         });

}  // namespace
}  // namespace orandelum
