#pragma once
// The console backend on a real terminal (standard input and output).

#include <memory>
#include <string>

#include "console/console_backend.hpp"

namespace orandelum {

// Checks that standard input and output are a terminal (otherwise sets a one-line reason in
// `error` and touches nothing). Then, when standard error is that same terminal, points it at
// /dev/null, so that no library's message (a sound plugin's, say) can ever reach the screen; the
// original stays open for ReportStartupError.
bool PrepareTerminal(std::string& error);

// Writes "orandelum: <reason>" to the original standard error.
void ReportStartupError(const std::string& reason);

// A descriptor that becomes readable when a signal wants the program's attention (-1 before the
// terminal is open).
int TerminalWakeDescriptor();

// Opens the terminal: raw mode, hidden cursor, signal handlers that restore it on every way out.
// Returns nothing, with a one-line reason in `error`, when standard input or output is not a
// terminal; the terminal is then left untouched.
std::unique_ptr<ConsoleBackend> OpenTerminalBackend(Speaker& speaker, std::string& error);

}  // namespace orandelum
