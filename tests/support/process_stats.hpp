#pragma once
// Figures of a running process, read from /proc, for the benchmarks.

#include <sys/types.h>

namespace orandelum::testing {

// The process's user and system CPU time in seconds, or -1 when it cannot be read.
double CpuSeconds(pid_t pid);

}  // namespace orandelum::testing
