#include "host/signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace orandelum::signals {

namespace {

// What the handlers may touch: flags, the self-pipes that wake the waits, and the callbacks
// given to Install.
volatile std::sig_atomic_t g_pending[NSIG] = {};
int g_wake_read = -1;
int g_wake_write = -1;
int g_end_read = -1;
int g_end_write = -1;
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

// The end signals that have a handler (those not ignored at start), in the order looked at.
int g_end_taken[NSIG] = {};
int g_end_count = 0;

void WriteByte(int fd) {
  if (fd >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
  }
}

void OnLoopSignal(int sig) {
  const int saved = errno;
  g_pending[sig] = 1;
  WriteByte(g_wake_write);
  errno = saved;
}

void OnEndSignal(int sig) {
  const int saved = errno;
  g_pending[sig] = 1;
  if (g_on_end != nullptr) g_on_end();
  WriteByte(g_end_write);
  WriteByte(g_wake_write);
  errno = saved;
}

void OnCrash(int sig) {
  if (g_restore != nullptr) g_restore();
  signal(sig, SIG_DFL);
  raise(sig);
}

void RestoreAtExit() {
  if (g_restore != nullptr) g_restore();
}

void InstallHandler(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

bool IgnoredAtStart(int sig) {
  struct sigaction current {};
  return sigaction(sig, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
         current.sa_handler == SIG_IGN;
}

// An end signal: its handler interrupts a blocking call (no SA_RESTART), so that a write to a
// terminal that does not read gives way at once.
void TakeEndSignal(int sig) {
  if (IgnoredAtStart(sig)) return;
  for (int i = 0; i < g_end_count; ++i) {
    if (g_end_taken[i] == sig) return;
  }
  InstallHandler(sig, OnEndSignal, 0);
  g_end_taken[g_end_count++] = sig;
}

bool MakePipe(int& read_end, int& write_end) {
  if (read_end >= 0) return true;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  read_end = fds[0];
  write_end = fds[1];
  return true;
}

}  // namespace

bool Install(void (*emergency_restore)(), void (*on_end_signal)()) {
  if (!MakePipe(g_wake_read, g_wake_write) || !MakePipe(g_end_read, g_end_write)) return false;
  g_restore = emergency_restore;
  g_on_end = on_end_signal;
  for (const int sig : kEndSignals) TakeEndSignal(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) TakeEndSignal(sig);
  for (const int sig : kLoopSignals) InstallHandler(sig, OnLoopSignal, SA_RESTART);
  for (const int sig : kCrashSignals) InstallHandler(sig, OnCrash, SA_RESETHAND | SA_NODEFER);
  static const bool registered = std::atexit(RestoreAtExit) == 0;
  (void)registered;
  return true;
}

int WakeDescriptor() {
  return g_wake_read;
}

int EndWakeDescriptor() {
  return g_end_read;
}

void DrainWake() {
  char drain[64];
  while (read(g_wake_read, drain, sizeof drain) > 0) {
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
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  InstallHandler(SIGTSTP, OnLoopSignal, SA_RESTART);
}

void DieBy(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

}  // namespace orandelum::signals
