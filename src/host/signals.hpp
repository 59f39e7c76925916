#pragma once
// The signals the program takes: handlers that only raise a flag and write to a self-pipe, so the
// wait loop wakes and acts on them, and crash handlers that hand the terminal back at once.

namespace orandelum::signals {

// Makes the self-pipe and installs every handler; `emergency_restore` is called from the crash
// handlers and at exit, and must be async-signal-safe. False when no pipe can be made.
bool Install(void (*emergency_restore)());

// The read end of the self-pipe (-1 before Install): readable once a signal has arrived.
int WakeDescriptor();

// Empties the self-pipe.
void DrainWake();

// The first of the signals that end the program from outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT)
// that has arrived, or 0 when none has.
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
