#include "console/speaker.hpp"

#include <cmath>
#include <thread>

namespace orandelum {

void SystemSteadyClock::SleepUntil(TimePoint t) { std::this_thread::sleep_until(t); }

std::chrono::nanoseconds TicksToDuration(float ticks) {
  if (!(ticks > 0.0F)) return std::chrono::nanoseconds{0};
  const double ns = static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond) * 1e9;
  return std::chrono::nanoseconds{static_cast<long long>(std::llround(ns))};
}

void TimedSpeaker::Tone(int frequency, float ticks) {
  const auto duration = TicksToDuration(ticks);
  if (duration.count() == 0) {
    Silence();
    return;
  }
  auto now = clock_.Now();
  SteadyClock::TimePoint start = now;
  if (now < end_) {
    clock_.SleepUntil(end_);
    start = end_;  // the new tone follows the old one without a gap
  }
  sink_.Start(frequency, duration, start);
  end_ = start + duration;
}

void TimedSpeaker::Silence() {
  if (clock_.Now() < end_) sink_.Stop();
  end_ = clock_.Now();
}

}  // namespace orandelum
