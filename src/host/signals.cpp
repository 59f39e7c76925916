#include "host/signals.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace orandelum::signals {

namespace {

// The signals that have arrived and not been taken yet, and the descriptors that tell of them.
std::sig_atomic_t g_pending[NSIG] = {};
int g_wake_fd = -1;
int g_end_fd = -1;
void (*g_restore)() = nullptr;
void (*g_on_end)() = nullptr;

// Signals that end the program from outside, acted on by the wait loop: every signal whose
// default action ends the process, apart from the faults below and the real-time signals
// (SIGRTMIN to SIGRTMAX, counted at run time).
constexpr int kEndSignals[] = {
    SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM,
    SIGPIPE,   SIGXCPU, SIGXFSZ, SIGPROF, SIGIO,   SIGVTALRM,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals that repaint (and re-enter raw mode), or stop the program for a while.
constexpr int kLoopSignals[] = {SIGWINCH, SIGCONT, SIGTSTP};
// Faults, and the signals that stand for one: the terminal is handed back at once, then the
// default action runs (a core, where the system keeps one).
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The end signals taken (those not ignored at start), in the order looked at, and every signal
// held back from delivery to be read from the descriptors.
int g_end_taken[NSIG] = {};
int g_end_count = 0;
sigset_t g_end;
sigset_t g_held;

void OnCrash(int sig) {
  if (g_restore != nullptr) g_restore();
  signal(sig, SIG_DFL);
  raise(sig);
}

void RestoreAtExit() {
  if (g_restore != nullptr) g_restore();
}

// A child process starts with the signals delivered as usual.
void ReleaseInChild() {
  pthread_sigmask(SIG_UNBLOCK, &g_held, nullptr);
}

// The mask of a "SigIgn:" line in `text` (the label, blanks, hexadecimal digits up to the line's
// end), or nothing when the line is not there whole.
std::optional<std::uint64_t> IgnoredMaskIn(std::string_view text) {
  constexpr std::string_view kLabel = "\nSigIgn:";
  const std::size_t label = text.find(kLabel);
  if (label == std::string_view::npos) return std::nullopt;
  std::size_t at = label + kLabel.size();
  while (at < text.size() && (text[at] == '\t' || text[at] == ' ')) ++at;
  std::uint64_t mask = 0;
  int digits = 0;
  for (; at < text.size() && text[at] != '\n'; ++at) {
    const char c = text[at];
    int value = 0;
    if (c >= '0' && c <= '9') {
      value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      value = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    if (++digits > 16) return std::nullopt;
    mask = (mask << 4) | static_cast<std::uint64_t>(value);
  }
  if (at == text.size() || digits == 0) return std::nullopt;
  return mask;
}

// The signals ignored when the program started, as the kernel lists them for the process (its
// SigIgn line: signal n at bit n - 1). Nothing when it cannot be read.
std::optional<std::uint64_t> ReadIgnored() {
  const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char text[4096];
  std::size_t size = 0;
  std::optional<std::uint64_t> mask;
  while (!mask && size < sizeof text) {
    const ssize_t n = read(fd, text + size, sizeof text - size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
    mask = IgnoredMaskIn(std::string_view(text, size));
  }
  close(fd);
  return mask;
}

// Whether `sig` was ignored when the program started: from the mask read at start, or asked of
// the system for each signal where it could not be read.
bool IgnoredAtStart(int sig, const std::optional<std::uint64_t>& ignored) {
  if (ignored) return ((*ignored >> (sig - 1)) & 1U) != 0;
  struct sigaction current {};
  return sigaction(sig, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
         current.sa_handler == SIG_IGN;
}

}  // namespace

bool Install(void (*emergency_restore)(), void (*on_end_signal)()) {
  if (g_wake_fd >= 0) return true;
  g_restore = emergency_restore;
  g_on_end = on_end_signal;
  // The signals that end the program or that the loop acts on are held back from delivery in
  // every thread: they wait, pending, until the loop reads them from a descriptor. A signal
  // ignored at start is not held, so it stays ignored.
  const std::optional<std::uint64_t> ignored = ReadIgnored();
  sigset_t& end = g_end;
  sigemptyset(&end);
  sigemptyset(&g_held);
  const auto take_end = [&](int sig) {
    if (sigismember(&end, sig) == 1 || IgnoredAtStart(sig, ignored)) return;
    sigaddset(&end, sig);
    g_end_taken[g_end_count++] = sig;
  };
  for (const int sig : kEndSignals) take_end(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take_end(sig);
  g_held = end;
  for (const int sig : kLoopSignals) sigaddset(&g_held, sig);
  if (pthread_sigmask(SIG_BLOCK, &g_held, nullptr) != 0) return false;
  g_wake_fd = signalfd(-1, &g_held, SFD_NONBLOCK | SFD_CLOEXEC);
  g_end_fd = signalfd(-1, &end, SFD_NONBLOCK | SFD_CLOEXEC);
  if (g_wake_fd < 0 || g_end_fd < 0) {
    const int saved = errno;
    if (g_wake_fd >= 0) close(g_wake_fd);
    if (g_end_fd >= 0) close(g_end_fd);
    g_wake_fd = g_end_fd = -1;
    pthread_sigmask(SIG_UNBLOCK, &g_held, nullptr);
    errno = saved;
    return false;
  }
  // The faults have handlers of their own: they come at once, in the thread that faulted.
  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (const int sig : kCrashSignals) sigaction(sig, &crash, nullptr);
  static const bool registered =
      std::atexit(RestoreAtExit) == 0 && pthread_atfork(nullptr, nullptr, ReleaseInChild) == 0;
  (void)registered;
  return true;
}

int WakeDescriptor() {
  return g_wake_fd;
}

int EndWakeDescriptor() {
  return g_end_fd;
}

void DrainWake() {
  if (g_wake_fd < 0) return;
  signalfd_siginfo info[8];
  for (;;) {
    const ssize_t n = read(g_wake_fd, info, sizeof info);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    const auto count = static_cast<std::size_t>(n) / sizeof info[0];
    for (std::size_t i = 0; i < count; ++i) {
      const auto sig = static_cast<int>(info[i].ssi_signo);
      if (sig <= 0 || sig >= NSIG) continue;
      g_pending[sig] = 1;
      if (g_on_end != nullptr && sigismember(&g_end, sig) == 1) g_on_end();
    }
  }
}

int PendingEndSignal() {
  for (int i = 0; i < g_end_count; ++i) {
    if (g_pending[g_end_taken[i]] != 0) return g_end_taken[i];
  }
  return 0;
}

bool Take(int sig) {
  if (g_pending[sig] == 0) return false;
  g_pending[sig] = 0;
  return true;
}

bool Pending(int sig) {
  return g_pending[sig] != 0;
}

void Raise(int sig) {
  g_pending[sig] = 1;
}

void StopNow() {
  // SIGTSTP keeps its default action (the stop); held back, it is delivered only here.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
}

void DieBy(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

}  // namespace orandelum::signals
