#pragma once
// The signals the program takes: handlers that only raise a flag and write to a self-pipe, so the
// wait loop wakes and acts on them, and crash handlers that hand the terminal back at once.
//
// Every signal whose default action ends the process is taken: the faults (and SIGABRT, SIGTRAP,
// SIGSYS) restore the terminal in the handler and then die by the signal as usual; all the others
// end the program through the wait loop as SIGTERM does. A signal that was ignored when the
// program started (SIGHUP under nohup, SIGINT in a background job) stays ignored.

namespace orandelum::signals {

// Makes the self-pipes and installs every handler; `emergency_restore` is called from the crash
// handlers and at exit, and `on_end_signal` (may be null) from the handler of a signal that ends
// the program, the moment it arrives; both must be async-signal-safe. False when no pipe can be
// made.
bool Install(void (*emergency_restore)(), void (*on_end_signal)() = nullptr);

// The read end of the self-pipe (-1 before Install): readable once a signal has arrived.
int WakeDescriptor();
// The read end of a second pipe (-1 before Install) that becomes readable only when a signal
// that ends the program arrives, and stays readable: a wait that must give way to the end only
// (a write to a terminal that does not read) waits on it.
int EndWakeDescriptor();

// Empties the self-pipe.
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
