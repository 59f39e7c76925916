// The start screen on a pseudo-terminal read by a terminal emulator: over ten seconds of the
// running clock, the program's processor time (to the nanosecond, from the scheduler), the frames
// and bytes per second it sends to the terminal and the clock colours that the emulator shows
// within each second; then the time from a key press to the contents menu, over several runs.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/process_stats.hpp"
#include "support/pty_terminal.hpp"

namespace {

using orandelum::testing::PtyTerminal;
using orandelum::testing::RunSeconds;
using orandelum::testing::ThreadCount;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

bool ClockDrawn(const PtyTerminal& t) {
  return t.TextAt(20, 60, 18) == "Нажмите any key..." && t.TextAt(16, 39, 1) == ":";
}

// Colour changes (SGR sequences) in the output: one a frame, as every frame recolours the clock.
std::size_t ColourChanges(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 2 < bytes.size(); ++i) {
    if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
    std::size_t j = i + 2;
    while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) ++j;
    if (j < bytes.size() && bytes[j] == 'm') ++count;
  }
  return count;
}

bool ContentsMenuShown(const PtyTerminal& t) {
  return t.TextAt(2, 35, 11) == "Содержание:";
}

// Milliseconds from a key press on the start screen to the contents menu's title.
double KeyToMenu(PtyTerminal& term) {
  const auto pressed = Clock::now();
  term.Send("x");
  if (!term.WaitUntil(ContentsMenuShown)) return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
}

}  // namespace

int main() {
  constexpr int kSeconds = 10;
  constexpr int kLatencyRuns = 10;
  std::vector<double> latencies;

  {
    PtyTerminal term;
    if (!term.WaitUntil(ClockDrawn)) {
      std::fprintf(stderr, "the start screen did not appear\n");
      return 1;
    }
    const int threads = ThreadCount(term.Pid());
    const double cpu_start = RunSeconds(term.Pid());
    const std::size_t bytes_start = term.BytesReceived();
    const auto start = Clock::now();
    std::vector<std::set<int>> colours(kSeconds);
    std::size_t reads = 0;
    for (;;) {
      const auto now = Clock::now();
      const auto second = std::chrono::duration_cast<std::chrono::seconds>(now - start).count();
      if (second >= kSeconds) break;
      if (!term.PumpOnce(20ms)) continue;
      ++reads;
      const auto at =
          std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
      if (at >= kSeconds) break;
      for (int c = 37; c <= 44; ++c) {
        const int fg = term.CellAt(16, c).fg;
        if (fg >= 9 && fg <= 15) colours[at].insert(fg);
      }
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = RunSeconds(term.Pid()) - cpu_start;
    const double bytes = static_cast<double>(term.BytesReceived() - bytes_start);
    const double frames =
        static_cast<double>(ColourChanges(std::string_view(term.Output()).substr(bytes_start)));

    std::printf("window: %.2f s, %zu reads of the terminal, %d threads\n", elapsed, reads, threads);
    std::printf(
        "cpu: %.2f ms in %.0f s = %.3f ms per second = %.3f%% of one core (target <= 1 ms/s)\n",
        cpu * 1e3, elapsed, cpu * 1e3 / elapsed, 100.0 * cpu / elapsed);
    std::printf("frames: %.1f per second (colour changes), %.1f us of cpu each\n", frames / elapsed,
                frames > 0 ? cpu * 1e6 / frames : 0.0);
    std::printf("output: %.0f bytes/s = %.2f KB/s (target <= 1.1 KB/s)\n", bytes / elapsed,
                bytes / elapsed / 1024.0);
    std::printf("clock colours seen per second (target 7 in each):");
    std::size_t fewest = 7;
    for (const auto& s : colours) {
      std::printf(" %zu", s.size());
      fewest = std::min(fewest, s.size());
    }
    std::printf("; fewest %zu\n", fewest);
    latencies.push_back(KeyToMenu(term));
  }

  for (int run = 1; run < kLatencyRuns; ++run) {
    PtyTerminal term;
    if (!term.WaitUntil(ClockDrawn)) {
      std::fprintf(stderr, "the start screen did not appear\n");
      return 1;
    }
    term.Pump(300ms, 2s);  // the clock never goes quiet: this lets it run for two seconds
    latencies.push_back(KeyToMenu(term));
  }
  std::printf("key to contents menu (target < 50 ms), %d runs:", kLatencyRuns);
  for (const double ms : latencies) std::printf(" %.1f", ms);
  std::sort(latencies.begin(), latencies.end());
  std::printf(" ms; median %.1f, worst %.1f\n", latencies[latencies.size() / 2], latencies.back());
  return 0;
}
