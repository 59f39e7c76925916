#include "console/speaker.hpp"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace orandelum {

void SystemSteadyClock::SleepUntil(TimePoint t) {
  if (wake_fd_ < 0) {
    std::this_thread::sleep_until(t);
    return;
  }
  for (auto now = Now(); now < t; now = Now()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(t - now).count();
    pollfd wake{wake_fd_, POLLIN, 0};
    const int timeout =
        static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max()));
    if (poll(&wake, 1, timeout) > 0) return;
  }
}

std::chrono::nanoseconds TicksToDuration(float ticks) {
  if (!(ticks > 0.0F)) return std::chrono::nanoseconds{0};
  if (ticks > kMaxTicks) ticks = kMaxTicks;
  const double ns = static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond) * 1e9;
  return std::chrono::nanoseconds{static_cast<long long>(std::llround(ns))};
}

void TimedSpeaker::Tone(int frequency, float ticks) {
  const auto duration = TicksToDuration(ticks);
  if (duration.count() == 0) {
    Silence();
    return;
  }
  const auto now = clock_.Now();
  // A tone that is still sounding is followed without a gap: the new tone begins at its end.
  const SteadyClock::TimePoint start = now < end_ ? end_ : now;
  sink_.Start(frequency, duration, start);
  if (now < start) clock_.SleepUntil(start);
  end_ = start + duration;
}

void TimedSpeaker::Silence() {
  // The device may hold a little more than the clock counts; it is dropped either way.
  sink_.Stop();
  end_ = clock_.Now();
}

}  // namespace orandelum
