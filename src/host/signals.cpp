#include "host/signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace orandelum::signals {

namespace {

// What the handlers may touch: flags, the self-pipe that wakes the wait loop, and the restore a
// crash handler calls.
volatile std::sig_atomic_t g_pending[NSIG] = {};
int g_wake_read = -1;
int g_wake_write = -1;
void (*g_restore)() = nullptr;

// Signals that end the program from outside, acted on by the wait loop.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Signals that repaint (and re-enter raw mode), or stop the program for a while.
constexpr int kLoopSignals[] = {SIGWINCH, SIGCONT, SIGTSTP};
// Faults: the terminal is handed back at once, then the default action runs.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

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

}  // namespace

bool Install(void (*emergency_restore)()) {
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  g_wake_read = wake[0];
  g_wake_write = wake[1];
  g_restore = emergency_restore;
  for (const int sig : kEndSignals) InstallHandler(sig, OnLoopSignal, SA_RESTART);
  for (const int sig : kLoopSignals) InstallHandler(sig, OnLoopSignal, SA_RESTART);
  for (const int sig : kCrashSignals) InstallHandler(sig, OnCrash, SA_RESETHAND | SA_NODEFER);
  static const bool registered = std::atexit(RestoreAtExit) == 0;
  (void)registered;
  return true;
}

int WakeDescriptor() {
  return g_wake_read;
}

void DrainWake() {
  char drain[64];
  while (read(g_wake_read, drain, sizeof drain) > 0) {
  }
}

int PendingEndSignal() {
  for (const int sig : kEndSignals) {
    if (g_pending[sig] != 0) return sig;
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
