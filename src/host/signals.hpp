#pragma once
// The signals the program takes: held back from delivery in every thread and read from a
// descriptor, so that the wait loop wakes and acts on them, and crash handlers that hand the
// terminal back at once. Installing them costs a handful of system calls, not one or two a
// signal.
//
// Every signal whose default action ends the process is taken: the faults (and SIGABRT, SIGTRAP,
// SIGSYS) restore the terminal in the handler and then die by the signal as usual; all the others
// end the program through the wait loop as SIGTERM does. A signal that was ignored when the
// program started (SIGHUP under nohup, SIGINT in a background job) stays ignored. A child process
// starts with the signals delivered as usual.

namespace orandelum::signals {

// Holds the signals back, opens the descriptors that tell of them and installs the crash
// handlers; `emergency_restore` is called from the crash handlers and at exit (it must be
// async-signal-safe), and `on_end_signal` (may be null) when DrainWake finds a signal that ends
// the program. False when the descriptors cannot be made.
bool Install(void (*emergency_restore)(), void (*on_end_signal)() = nullptr);

// A descriptor (-1 before Install) that is readable while a signal waits to be read.
int WakeDescriptor();
// A descriptor (-1 before Install) that is readable while a signal that ends the program waits
// to be read: a wait that must give way to the end only (a write to a terminal that does not
// read) waits on it. Once DrainWake has read the signal, `on_end_signal` says it.
int EndWakeDescriptor();

// Reads the signals that wait, marking each as arrived.
void DrainWake();

// The first of the signals that end the program from outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT,
// SIGUSR1, SIGALRM, SIGPIPE, ...) that has arrived, or 0 when none has.
int PendingEndSignal();

// Whether `sig` has arrived since it was last taken; taking it clears the flag.
bool Take(int sig);
// Whether `sig` has arrived, leaving the flag as it is.
bool Pending(int sig);
// Marks `sig` as arrived, as its handler would.
void Raise(int sig);

// Lets the process stop by SIGTSTP now, as it would without a handler, and takes the handler back
// once it continues.
void StopNow();

// Ends the process by `sig` as if no handler had been installed.
[[noreturn]] void DieBy(int sig);

}  // namespace orandelum::signals
