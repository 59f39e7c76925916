// The tone generator on a pseudo-terminal with real sound through ALSA's file plugin (a temporary
// configuration, samples written raw to a file over a device that takes them as fast as they
// come): the program's CPU time while a tone sounds, for a low and a middle frequency, the time
// from the tone screen's first frame to the device's opening (the sound library is loaded and
// the device opened only then, in the background), the memory while a tone sounds, and the time
// from the Enter that accepts the duration to the first sample in the file (the first tone after
// the screen opened, and a run of later ones).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/process_stats.hpp"
#include "support/pty_terminal.hpp"
#include "support/sound_capture.hpp"

namespace {

using orandelum::testing::CpuSeconds;
using orandelum::testing::FileSize;
using orandelum::testing::PtyOptions;
using orandelum::testing::PtyTerminal;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Setup {
  std::string dir;
  std::string capture;
  std::string config;
};

Setup MakeSetup() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orandelum-tone-XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) std::exit(1);
  Setup s{pattern, pattern + "/capture.raw", pattern + "/asound.conf"};
  std::ofstream(s.config) << orandelum::testing::FileCaptureConfig(s.capture);
  return s;
}

bool OpenToneScreen(PtyTerminal& term) {
  if (!orandelum::testing::OpenContentsMenu(term)) return false;
  term.Send("ы");
  return term.WaitForText(2, 32, "Генератор звуков");
}

// Types the frequency and the duration, the Enter of the duration last; returns the moment just
// before that Enter.
Clock::time_point TypeTone(PtyTerminal& term, const std::string& frequency,
                           const std::string& seconds) {
  term.Send(frequency + "\r");
  term.WaitForText(7, 1, " Введите продолжительность");
  term.Send(seconds);
  term.WaitForText(7, 60, seconds);
  const auto t = Clock::now();
  term.Send("\r");
  return t;
}

// Percent of one core over 10 seconds, from 1 second after a tone of `seconds` began; the
// memory at the end of those seconds.
double CpuWhileSounding(const std::string& frequency, const std::string& seconds,
                        double* written_seconds, orandelum::testing::MemoryKib* memory) {
  const Setup s = MakeSetup();
  PtyOptions o;
  o.env = {"ALSA_CONFIG_PATH=" + s.config};
  PtyTerminal term(o);
  if (!OpenToneScreen(term)) return -1;
  TypeTone(term, frequency, seconds);
  term.WaitForText(10, 1, " Будем еще");
  std::this_thread::sleep_for(1s);
  const double cpu0 = CpuSeconds(term.Pid());
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(10s);
  const double cpu1 = CpuSeconds(term.Pid());
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  *written_seconds = static_cast<double>(FileSize(s.capture)) / 2 / 48000;
  *memory = orandelum::testing::MemoryOf(term.Pid());
  term.Send("q");
  term.WaitExit();
  std::filesystem::remove_all(s.dir);
  return 100.0 * (cpu1 - cpu0) / wall;
}

}  // namespace

int main(int argc, char** argv) {
  // --latency: only the times to the device's opening and to the first sample.
  const bool latency_only = argc > 1 && std::string_view(argv[1]) == "--latency";
  for (const char* frequency : {"37", "440", "4000"}) {
    if (latency_only) break;
    double written = 0;
    orandelum::testing::MemoryKib memory;
    const double cpu = CpuWhileSounding(frequency, "12", &written, &memory);
    std::printf(
        "CPU while a %s Hz tone sounds: %.2f%% of one core (%.2f s of samples after 11 s); "
        "VmHWM %ld KiB, RssAnon %ld KiB, Pss %ld KiB\n",
        frequency, cpu, written, memory.peak, memory.anonymous, memory.pss);
  }
  if (!latency_only) {
    double written = 0;
    orandelum::testing::MemoryKib memory;
    const double idle = CpuWhileSounding("440", "1", &written, &memory);
    std::printf("CPU at the question after a 1 s tone has ended: %.2f%% of one core\n", idle);
  }

  const Setup s = MakeSetup();
  PtyOptions o;
  o.env = {"ALSA_CONFIG_PATH=" + s.config};
  PtyTerminal term(o);
  if (!orandelum::testing::OpenContentsMenu(term)) {
    std::printf("the contents menu did not open\n");
    return 1;
  }
  const auto sent = Clock::now();
  term.Send("ы");
  if (!term.WaitForText(2, 32, "Генератор звуков")) {
    std::printf("the tone screen did not open\n");
    return 1;
  }
  const auto shown = Clock::now();
  while (FileSize(s.capture) < 0 && Clock::now() - shown < 5s) {
  }
  std::printf("Key to the tone screen shown: %.2f ms; shown to the device opened: %.2f ms\n",
              std::chrono::duration<double, std::milli>(shown - sent).count(),
              std::chrono::duration<double, std::milli>(Clock::now() - shown).count());
  std::vector<double> latencies;
  constexpr int kRuns = 12;
  for (int run = 0; run < kRuns; ++run) {
    const long long before = std::max(0LL, FileSize(s.capture));
    const auto enter = TypeTone(term, run % 2 ? "440" : "37", "1");
    while (FileSize(s.capture) <= before) {
      if (Clock::now() - enter > 5s) break;
    }
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - enter).count());
    // Wait for the tone to end, then ask for the next one.
    std::this_thread::sleep_for(1200ms);
    term.WaitForText(10, 1, " Будем еще");
    term.Send("y");
    term.WaitForText(5, 1, " Введите частоту");
  }
  std::printf("Enter to first sample written, first tone: %.2f ms\n", latencies.front());
  std::sort(latencies.begin(), latencies.end());
  std::printf("Enter to first sample written, %d runs: min %.2f ms, median %.2f ms, max %.2f ms\n",
              kRuns, latencies.front(), latencies[latencies.size() / 2], latencies.back());
  term.Send("nq");
  std::filesystem::remove_all(s.dir);
  return 0;
}
