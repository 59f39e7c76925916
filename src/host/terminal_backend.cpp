#include "host/terminal_backend.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string_view>
#include <vector>

#include "core/key_decoder.hpp"
#include "core/renderer.hpp"
#include "host/system_clock.hpp"

namespace orandelum {

namespace {

// What the signal handlers may touch: flags, the self-pipe that wakes the wait loop, and what a
// crash handler needs to hand the terminal back without allocating.
volatile std::sig_atomic_t g_pending[NSIG] = {};
int g_wake_read = -1;
int g_wake_write = -1;
termios g_original{};
volatile std::sig_atomic_t g_raw_active = 0;

// Signals that end the program from outside, acted on by the wait loop.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Signals that repaint (and re-enter raw mode), or stop the program for a while.
constexpr int kLoopSignals[] = {SIGWINCH, SIGCONT, SIGTSTP};
// Faults: the terminal is handed back at once, then the default action runs.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// At about 60 frames a second, what a display shows.
constexpr std::chrono::microseconds kFrameInterval{16667};

void WriteAllRaw(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(STDOUT_FILENO, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Async-signal-safe: only write() and tcsetattr() on data prepared in advance.
void RestoreRaw() {
  if (g_raw_active == 0) return;
  g_raw_active = 0;
  const std::string_view restore = Renderer::RestoreSequence();
  WriteAllRaw(restore.data(), restore.size());
  tcsetattr(STDIN_FILENO, TCSANOW, &g_original);
}

void OnLoopSignal(int sig) {
  const int saved = errno;
  g_pending[sig] = 1;
  if (g_wake_write >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = write(g_wake_write, &byte, 1);
  }
  errno = saved;
}

void OnCrash(int sig) {
  RestoreRaw();
  signal(sig, SIG_DFL);
  raise(sig);
}

void RestoreAtExit() {
  RestoreRaw();
}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

bool EightColourTerminal() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strncmp(term, "linux", 5) == 0;
}

RenderOptions QueryOptions() {
  RenderOptions options;
  options.eight_colors = EightColourTerminal();
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    options.rows = size.ws_row;
    options.columns = size.ws_col;
  }
  return options;
}

class TerminalBackend final : public ConsoleBackend {
 public:
  TerminalBackend(Speaker& speaker, const termios& original)
      : speaker_(speaker),
        original_(original),
        renderer_(QueryOptions()),
        start_(Clock::now()),
        last_present_(start_) {
    raw_ = original_;
    cfmakeraw(&raw_);
    raw_.c_cc[VMIN] = 1;  // a read after poll() returns what has arrived
    raw_.c_cc[VTIME] = 0;
    EnterRawMode();
  }
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;
  ~TerminalBackend() override { Restore(); }

  void Present(const ScreenModel& model) override {
    renderer_.Render(model, out_);
    Write(out_);
    out_.clear();
    last_present_ = Clock::now();
  }

  void PaceFrame(const ScreenModel& model) override {
    HandleSignals(model);
    Present(model);
    const Clock::time_point next_frame = last_present_ + kFrameInterval;
    // A key cuts the wait short, and no frame waits while it is not taken, so that the screen
    // that polls for it sees it at once.
    while (keys_.empty()) {
      const auto now = Clock::now();
      if (now >= next_frame) return;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(next_frame - now);
      WaitForInput(model, static_cast<int>(left.count()));
    }
  }

  std::optional<Key> TakeKey(const ScreenModel& model, bool wait) override {
    HandleSignals(model);
    WaitForInput(model, 0);
    if (!wait) {
      if (keys_.empty() && Clock::now() - last_present_ >= kFrameInterval) Present(model);
      return Pop();
    }
    Present(model);
    while (keys_.empty()) WaitForInput(model, -1);
    return Pop();
  }

  void DropKeys() override {
    keys_.clear();
    // Bytes of a sequence not yet complete go too.
    decoded_.clear();
    decoder_.Flush(Elapsed() + std::chrono::hours(1), decoded_);
    decoded_.clear();
    tcflush(STDIN_FILENO, TCIFLUSH);
    for (;;) {
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      if (poll(&fd, 1, 0) <= 0 || (fd.revents & POLLIN) == 0) break;
      char buffer[4096];
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) break;
    }
  }

  [[nodiscard]] LocalTime Now() override { return SystemLocalTime(); }
  Speaker& GetSpeaker() override { return speaker_; }
  void Beep() override { Write("\a"); }

  [[noreturn]] void End(const ScreenModel& model, int status) override {
    Present(model);
    Restore();
    std::exit(status);
  }

 private:
  using Clock = std::chrono::steady_clock;

  [[nodiscard]] KeyDecoder::Millis Elapsed() const {
    return std::chrono::duration_cast<KeyDecoder::Millis>(Clock::now() - start_);
  }

  void EnterRawMode() {
    tcsetattr(STDIN_FILENO, TCSANOW, &raw_);
    g_raw_active = 1;
    restored_ = false;
  }

  void Restore() {
    if (restored_) return;
    restored_ = true;
    out_.clear();
    renderer_.AppendRestore(out_);
    Write(out_);
    out_.clear();
    tcsetattr(STDIN_FILENO, TCSANOW, &original_);
    g_raw_active = 0;
  }

  void Write(std::string_view bytes) {
    while (output_open_ && !bytes.empty()) {
      const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN) {
          pollfd fd{STDOUT_FILENO, POLLOUT, 0};
          poll(&fd, 1, 100);
          continue;
        }
        // The terminal went away; reading will tell and end the run.
        output_open_ = false;
        return;
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  std::optional<Key> Pop() {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }

  void Queue() {
    for (const Key& key : decoded_) keys_.push_back(key);
    decoded_.clear();
  }

  // Waits up to `timeout_ms` (forever when negative) for input or a signal, never longer than the
  // decoder's deadline, and queues the keys that arrived.
  void WaitForInput(const ScreenModel& model, int timeout_ms) {
    if (const auto deadline = decoder_.Deadline()) {
      const auto left = (*deadline - Elapsed()).count() + 1;
      const int until_deadline = left < 0 ? 0 : static_cast<int>(left);
      if (timeout_ms < 0 || until_deadline < timeout_ms) timeout_ms = until_deadline;
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_wake_read, POLLIN, 0}};
    const int ready = poll(fds, 2, timeout_ms);
    if (ready < 0 && errno != EINTR) InputClosed();
    if (ready != 0) HandleSignals(model);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
      char buffer[4096];
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n > 0) {
        decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), Elapsed(), decoded_);
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        InputClosed();
      }
    }
    decoder_.Flush(Elapsed(), decoded_);
    Queue();
  }

  // Acts on the signals that have arrived since the last look.
  void HandleSignals(const ScreenModel& model) {
    char drain[64];
    while (read(g_wake_read, drain, sizeof drain) > 0) {
    }
    for (const int sig : kEndSignals) {
      if (g_pending[sig] != 0) EndOnSignal(sig);
    }
    bool repaint = false;
    if (g_pending[SIGTSTP] != 0) {
      g_pending[SIGTSTP] = 0;
      // Stopped from outside: the terminal goes back to the shell until the program continues.
      Restore();
      signal(SIGTSTP, SIG_DFL);
      raise(SIGTSTP);
      Install(SIGTSTP, OnLoopSignal, SA_RESTART);
      g_pending[SIGCONT] = 1;
    }
    if (g_pending[SIGCONT] != 0) {
      g_pending[SIGCONT] = 0;
      EnterRawMode();
      repaint = true;
    }
    if (g_pending[SIGWINCH] != 0) {
      g_pending[SIGWINCH] = 0;
      repaint = true;
    }
    if (repaint) {
      // Size and contents may both have changed: ask the size, draw everything.
      renderer_.SetOptions(QueryOptions());
      Present(model);
    }
  }

  [[noreturn]] void EndOnSignal(int sig) {
    speaker_.Silence();
    Restore();
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
  }

  // The terminal went away (or input ended): nothing more can be shown or read.
  [[noreturn]] void InputClosed() {
    speaker_.Silence();
    Restore();
    std::exit(1);
  }

  Speaker& speaker_;
  termios original_;
  termios raw_{};
  Renderer renderer_;
  KeyDecoder decoder_;
  std::vector<Key> decoded_;
  std::deque<Key> keys_;
  std::string out_;
  Clock::time_point start_;
  Clock::time_point last_present_;
  bool restored_ = false;
  bool output_open_ = true;
};

}  // namespace

namespace {

int g_original_stderr = STDERR_FILENO;

bool SameTerminal(int a, int b) {
  struct stat sa {};
  struct stat sb {};
  return isatty(a) != 0 && fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

}  // namespace

int TerminalWakeDescriptor() {
  return g_wake_read;
}

bool PrepareTerminal(std::string& error) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    error = "a terminal is needed: standard input and output must be a terminal";
    return false;
  }
  if (SameTerminal(STDERR_FILENO, STDOUT_FILENO)) {
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0 && dup2(null, STDERR_FILENO) == STDERR_FILENO) {
      g_original_stderr = saved;
    } else if (saved >= 0) {
      close(saved);
    }
    if (null >= 0) close(null);
  }
  return true;
}

void ReportStartupError(const std::string& reason) {
  const std::string line = "orandelum: " + reason + "\n";
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = write(g_original_stderr, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::unique_ptr<ConsoleBackend> OpenTerminalBackend(Speaker& speaker, std::string& error) {
  if (!PrepareTerminal(error)) return nullptr;
  termios original{};
  if (tcgetattr(STDIN_FILENO, &original) != 0) {
    error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return nullptr;
  }
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return nullptr;
  }
  g_wake_read = wake[0];
  g_wake_write = wake[1];
  g_original = original;
  for (const int sig : kEndSignals) Install(sig, OnLoopSignal, SA_RESTART);
  for (const int sig : kLoopSignals) Install(sig, OnLoopSignal, SA_RESTART);
  for (const int sig : kCrashSignals) Install(sig, OnCrash, SA_RESETHAND | SA_NODEFER);
  static const bool registered = std::atexit(RestoreAtExit) == 0;
  (void)registered;
  return std::make_unique<TerminalBackend>(speaker, original);
}

}  // namespace orandelum
