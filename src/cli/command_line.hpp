#pragma once
// The program's command line: without arguments the screens start on the terminal; each option
// is answered on standard output or standard error without a terminal.

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace orandelum {

// The exit statuses of the command line.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the program cannot do its work (no terminal, no output)
inline constexpr int kExitUsage = 2;    // a wrong command line, a refused year or name

// The program's version, as its start screen shows it.
std::string_view ProgramVersion();

// Answers the arguments after the program's name: writes to `out` and `err` and returns the exit
// status, or returns nothing when there are no arguments and the screens are to start.
std::optional<int> RunCommandLine(std::span<const std::string_view> args, std::ostream& out,
                                  std::ostream& err);

}  // namespace orandelum
