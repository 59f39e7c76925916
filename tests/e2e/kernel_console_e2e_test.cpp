// The program on a real kernel virtual console under TERM=linux: keys typed into the console with
// TIOCSTI, and every cell read back from the console's own memory (/dev/vcsuN for the characters,
// /dev/vcsaN for the colours) and held to the screen model, on the start screen, the contents
// menu, a page and the exit screen. Where the machine has no console the test can open, it says
// why and is skipped.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/vt.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/console.hpp"
#include "core/cp866.hpp"
#include "screens/start/start_screen.hpp"
#include "support/in_memory_screens.hpp"
#include "support/memory_backend.hpp"

namespace orandelum::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kFaketimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
// The date and time the program starts at: far from midnight, so the date stays.
constexpr LocalTime kStart{2024, 9, 5, 10, 20, 30, 0};
constexpr const char* kStartText = "2024-09-05 10:20:30";

// One cell as the console holds it: the character and the colour attribute (the background in
// bits 4 to 6, the foreground with its intensity in bits 0 to 3, both in the PC's colour order).
struct ConsoleCell {
  char32_t ch = U' ';
  std::uint8_t attr = 0;
};

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The place of a cell in the console's memory, row by row from 1.
std::size_t CellIndex(int row, int column) {
  return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1);
}

// A virtual console of the kernel, opened for the test alone: its terminal, and the descriptors
// of its memory.
class KernelConsole {
 public:
  KernelConsole() = default;
  KernelConsole(const KernelConsole&) = delete;
  KernelConsole& operator=(const KernelConsole&) = delete;
  ~KernelConsole() {
    for (const int fd : {tty_, vcsa_, vcsu_, lock_}) {
      if (fd >= 0) close(fd);
    }
  }

  // Finds a console that no one has open and that no other test holds, of 80 x 25 cells, and
  // opens it; "" on success, else why it could not.
  std::string Open() {
    const int master = open("/dev/tty0", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
      return std::string("/dev/tty0 cannot be opened: ") + std::strerror(errno);
    }
    vt_stat state{};
    const bool stated = ioctl(master, VT_GETSTATE, &state) == 0;
    close(master);
    if (!stated) return std::string("VT_GETSTATE fails: ") + std::strerror(errno);
    std::string why = "no console from /dev/tty2 to /dev/tty15 is free";
    // VT_GETSTATE tells of the first fifteen; the first is left to the machine.
    for (int n = 2; n <= 15; ++n) {
      if ((state.v_state & (1U << n)) != 0) continue;
      const std::string lock = "/tmp/orandelum-vt" + std::to_string(n) + ".lock";
      lock_ = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (lock_ < 0 || flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        if (lock_ >= 0) close(lock_);
        lock_ = -1;
        continue;
      }
      const std::string tty = "/dev/tty" + std::to_string(n);
      tty_ = open(tty.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
      if (tty_ < 0) {
        why = tty + " cannot be opened: " + std::strerror(errno);
        close(lock_);
        lock_ = -1;
        continue;
      }
      number_ = n;
      break;
    }
    if (tty_ < 0) return why;
    const std::string vcsa = "/dev/vcsa" + std::to_string(number_);
    const std::string vcsu = "/dev/vcsu" + std::to_string(number_);
    // The console's memory nodes come with it; give the system a moment to make them.
    for (int i = 0; i < 50 && (vcsa_ < 0 || vcsu_ < 0); ++i) {
      if (vcsa_ < 0) vcsa_ = open(vcsa.c_str(), O_RDONLY | O_CLOEXEC);
      if (vcsu_ < 0) vcsu_ = open(vcsu.c_str(), O_RDONLY | O_CLOEXEC);
      if (vcsa_ < 0 || vcsu_ < 0) std::this_thread::sleep_for(10ms);
    }
    if (vcsa_ < 0) return vcsa + " cannot be opened: " + std::strerror(errno);
    if (vcsu_ < 0) return vcsu + " cannot be opened (a kernel before 5.4 has none)";
    // Back to its power-on state, in UTF-8.
    Write(
        "\x1b"
        "c"
        "\x1b%G");
    winsize size{};
    if (ioctl(tty_, TIOCGWINSZ, &size) != 0 || size.ws_row != 25 || size.ws_col != 80) {
      return "/dev/tty" + std::to_string(number_) + " is " + std::to_string(size.ws_row) + " x " +
             std::to_string(size.ws_col) + ", not 80 x 25";
    }
    // Typing needs TIOCSTI, which a kernel may refuse (dev.tty.legacy_tiocsti, or no
    // CAP_SYS_ADMIN): a NUL typed and taken back tells.
    const char probe = ' ';
    if (ioctl(tty_, TIOCSTI, &probe) != 0) {
      return std::string("TIOCSTI is refused: ") + std::strerror(errno);
    }
    tcflush(tty_, TCIFLUSH);
    return "";
  }

  [[nodiscard]] int Number() const { return number_; }
  [[nodiscard]] std::string Path() const { return "/dev/tty" + std::to_string(number_); }

  void Write(std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t n = write(tty_, bytes.data(), bytes.size());
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // Types bytes into the console's input, as its keyboard would.
  void Type(std::string_view bytes) const {
    for (const char c : bytes) ioctl(tty_, TIOCSTI, &c);
  }

  // The 80 x 25 cells as the console holds them now; empty when they cannot be read.
  [[nodiscard]] std::vector<ConsoleCell> Cells() const {
    std::array<std::uint8_t, 4 + 2 * kCellCount> attrs{};
    std::array<char32_t, kCellCount> chars{};
    if (pread(vcsa_, attrs.data(), attrs.size(), 0) != static_cast<ssize_t>(attrs.size()) ||
        pread(vcsu_, chars.data(), sizeof chars, 0) != static_cast<ssize_t>(sizeof chars)) {
      return {};
    }
    std::vector<ConsoleCell> cells(kCellCount);
    for (std::size_t i = 0; i < kCellCount; ++i) {
      cells[i] = {chars[i], attrs[4 + 2 * i + 1]};
    }
    return cells;
  }

 private:
  int number_ = -1;
  int tty_ = -1;
  int vcsa_ = -1;
  int vcsu_ = -1;
  int lock_ = -1;
};

// The program running on the console, as a login shell would start it there: a session of its
// own with the console as its controlling terminal.
class ProgramOnConsole {
 public:
  explicit ProgramOnConsole(const KernelConsole& console) {
    std::vector<std::string> env = {"TERM=linux", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                    "ALSA_CONFIG_PATH=/dev/null", "PATH=/usr/bin:/bin"};
    if (access(kFaketimeLibrary, R_OK) == 0) {
      env.push_back(std::string("LD_PRELOAD=") + kFaketimeLibrary);
      env.push_back(std::string("FAKETIME=@") + kStartText);
      env.emplace_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
      // A program built with AddressSanitizer refuses a preloaded library ahead of its runtime;
      // libfaketime only wraps the clock calls, so the order does not matter here.
      const char* asan = std::getenv("ASAN_OPTIONS");
      env.push_back(std::string("ASAN_OPTIONS=") +
                    (asan != nullptr ? std::string(asan) + ":" : "") + "verify_asan_link_order=0");
      faked_ = true;
    }
    const std::string path = console.Path();
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      const int fd = open(path.c_str(), O_RDWR);
      if (fd < 0) _exit(127);
      ioctl(fd, TIOCSCTTY, 0);
      dup2(fd, 0);
      dup2(fd, 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null >= 0 ? null : fd, 2);
      char* argv[] = {const_cast<char*>(ORANDELUM_BINARY), nullptr};
      execve(ORANDELUM_BINARY, argv, envp.data());
      _exit(127);
    }
  }
  ProgramOnConsole(const ProgramOnConsole&) = delete;
  ProgramOnConsole& operator=(const ProgramOnConsole&) = delete;
  ~ProgramOnConsole() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  [[nodiscard]] bool Faked() const { return faked_; }

  // The exit status once it has ended within `timeout`.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout) {
    const auto until = Clock::now() + timeout;
    while (!status_) {
      int status = 0;
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        status_ = status;
        break;
      }
      if (Clock::now() >= until) break;
      std::this_thread::sleep_for(10ms);
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  bool faked_ = false;
  std::optional<int> status_;
};

// What a cell of the model looks like on the console: its character, and its colours as the
// console keeps them (bold, which the program sends for the bright foregrounds, is the
// foreground's intensity bit).
bool LooksAlike(const Cell& want, const ConsoleCell& got, bool compare_fg) {
  const char32_t want_ch = kCp866ToUnicode[want.ch];
  const bool blank = want_ch == U' ' || want_ch == U'\u00A0';
  const bool same_ch = blank ? (got.ch == U' ' || got.ch == U'\u00A0') : got.ch == want_ch;
  const bool same_bg = ((got.attr >> 4) & 0x7) == want.bg;
  const bool same_fg = blank || !compare_fg || (got.attr & 0x0F) == want.fg;
  return same_ch && same_bg && same_fg;
}

// "" when the console shows the model in every cell, else the first differences. The cells
// `skip_fg` (row, first column, last column) are compared without their foreground.
struct Span {
  int row = 0;
  int first = 0;
  int last = -1;
};
std::string Differences(const std::vector<ConsoleCell>& cells, const ScreenModel& model,
                        Span skip_fg = {}) {
  if (cells.size() != kCellCount) return "the console's memory cannot be read\n";
  std::ostringstream out;
  int differ = 0;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& want = model.At(r, c);
      const ConsoleCell& got = cells[CellIndex(r, c)];
      const bool compare_fg = !(r == skip_fg.row && c >= skip_fg.first && c <= skip_fg.last);
      if (LooksAlike(want, got, compare_fg)) continue;
      if (++differ <= 12) {
        out << "row " << r << " col " << c << ": expected '" << Utf8Of(kCp866ToUnicode[want.ch])
            << "' fg " << int{want.fg} << " bg " << int{want.bg} << ", shown '" << Utf8Of(got.ch)
            << "' attribute 0x" << std::hex << int{got.attr} << std::dec << '\n';
      }
    }
  }
  if (differ == 0) return "";
  out << differ << " cells differ; the console shows:\n";
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      out << Utf8Of(cells[CellIndex(r, c)].ch);
    }
    out << '\n';
  }
  return out.str();
}

// Waits until the console shows what `expected` gives for its cells (it may look at the cells to
// choose, as the start screen's clock needs); returns the last differences.
template <typename Expected>
std::string WaitForScreen(const KernelConsole& console, Expected expected,
                          std::chrono::milliseconds timeout = 5s) {
  const auto until = Clock::now() + timeout;
  std::string diff;
  for (;;) {
    diff = expected(console.Cells());
    if (diff.empty() || Clock::now() >= until) return diff;
    std::this_thread::sleep_for(20ms);
  }
}

// The start screen at the time its clock shows, from the in-memory console.
ScreenModel StartScreenAt(const LocalTime& time) {
  MemoryBackend backend;
  backend.SetTime(time);
  backend.PushChar(' ');
  Console console(backend);
  StartScreen(console);
  return console.Model();
}

// The time the start screen's clock shows (row 16 from column 37, "hh:mm:ss") on the faked
// date, or nothing when it shows no time.
std::optional<LocalTime> ClockShown(const std::vector<ConsoleCell>& cells) {
  if (cells.size() != kCellCount) return std::nullopt;
  std::string text;
  for (int c = 37; c < 45; ++c) {
    const char32_t ch = cells[CellIndex(16, c)].ch;
    if (ch >= 0x80) return std::nullopt;
    text += static_cast<char>(ch);
  }
  const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
  if (text[2] != ':' || text[5] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4) ||
      !digit(6) || !digit(7)) {
    return std::nullopt;
  }
  LocalTime t = kStart;
  t.hour = (text[0] - '0') * 10 + (text[1] - '0');
  t.minute = (text[3] - '0') * 10 + (text[4] - '0');
  t.second = (text[6] - '0') * 10 + (text[7] - '0');
  return t;
}

TEST(KernelConsole, ShowsEveryCellOfTheScreensAsTheModelHasThem) {
  KernelConsole console;
  if (const std::string why = console.Open(); !why.empty()) {
    GTEST_SKIP() << "no kernel virtual console to run on: " << why;
  }
  ProgramOnConsole program(console);
  if (!program.Faked()) GTEST_SKIP() << "needs libfaketime (" << kFaketimeLibrary << ")";
  SCOPED_TRACE(console.Path());

  // The start screen: every cell as the model has it at the time the clock shows; the clock
  // changes its colour every frame, so its colour is held to the clock's colours only.
  const std::string start = WaitForScreen(console, [](const std::vector<ConsoleCell>& cells) {
    const auto time = ClockShown(cells);
    if (!time) return std::string("the start screen's clock is not shown\n");
    std::string diff = Differences(cells, StartScreenAt(*time), {16, 37, 44});
    if (!diff.empty()) return diff;
    for (int c = 37; c <= 44; ++c) {
      const int fg = cells[CellIndex(16, c)].attr & 0x0F;
      if (fg < 9) return "the clock's colour " + std::to_string(fg) + " is none of its own\n";
    }
    return std::string();
  });
  ASSERT_EQ(start, "") << (program.WaitExit(0ms) ? "the program has ended" : "");

  const struct {
    const char* what;
    std::string keys;
    std::vector<std::uint8_t> from_menu;
  } steps[] = {
      {"the contents menu", " ", {}},
      {"the commandments menu", "1", {'1'}},
      {"the first page of the Old Testament's commandments", "1", {'1', '1'}},
      {"back on the commandments menu", "\x1b", {'1', '1', 27}},
      {"back on the contents menu", "\x1b", {'1', '1', 27, 27}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    console.Type(step.keys);
    const ScreenModel model = MenuAfter(step.from_menu);
    ASSERT_EQ(WaitForScreen(
                  console,
                  [&](const std::vector<ConsoleCell>& cells) { return Differences(cells, model); }),
              "");
  }

  // The exit screen, left on the console once the program has ended.
  console.Type("q");
  const auto status = program.WaitExit(5s);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  const ScreenModel exit_screen = MenuAfter({'q'});
  EXPECT_EQ(WaitForScreen(console,
                          [&](const std::vector<ConsoleCell>& cells) {
                            return Differences(cells, exit_screen);
                          }),
            "");
  console.Write(
      "\x1b"
      "c");
}

}  // namespace
}  // namespace orandelum::testing
