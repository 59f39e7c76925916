#pragma once
// The system calls a program makes at its start, counted by strace, for the benchmarks.

#include <optional>
#include <string>
#include <vector>

namespace orandelum::testing {

// The system calls `program` makes before its first write (the first byte it sends to the
// terminal), execve included, as strace lists them when the program runs on a pseudo-terminal;
// nothing when strace is not installed or the program wrote nothing.
std::optional<int> CallsBeforeFirstByte(const std::string& program,
                                        const std::vector<std::string>& args = {});

// Prints the calls of `program` before its first byte against those of the floor's clock
// (`floor clock`), with the ratio and its target of twice the floor's.
void PrintCallsAgainstFloor(const std::string& program, const std::string& floor);

}  // namespace orandelum::testing
