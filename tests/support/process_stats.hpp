#pragma once
// Figures of a running process, read from /proc, for the benchmarks.

#include <sys/types.h>

namespace orandelum::testing {

// The process's user and system CPU time in seconds, or -1 when it cannot be read. Counted in
// clock ticks (10 ms on most systems): coarse.
double CpuSeconds(pid_t pid);

// The time the process's threads have run on a processor, in seconds, to the nanosecond (the
// scheduler's own count in /proc/<pid>/task/*/schedstat), or -1 when it cannot be read. Threads
// that have already ended are not counted.
double RunSeconds(pid_t pid);

// The number of threads the process has now, or -1.
int ThreadCount(pid_t pid);

// The peak resident memory of the program the process runs now, in KiB (VmHWM of
// /proc/<pid>/status), or -1. Unlike ru_maxrss from wait4, it leaves out the pages the process
// held before it executed the program (those of the parent it was forked from).
long PeakResidentKib(pid_t pid);

}  // namespace orandelum::testing
