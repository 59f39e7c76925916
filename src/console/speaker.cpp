#include "console/speaker.hpp"

#include <algorithm>
#include <cmath>

namespace orandelum {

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
  begin_ = now < end_ ? end_ : now;
  sink_.Start(frequency, duration, begin_);
  end_ = begin_ + duration;
}

std::chrono::nanoseconds TimedSpeaker::UntilBegins() const {
  const auto now = clock_.Now();
  return now < begin_ ? begin_ - now : std::chrono::nanoseconds{0};
}

void TimedSpeaker::Withdraw() {
  const auto now = clock_.Now();
  if (now >= begin_) return;
  sink_.CutAt(begin_);
  // The tone before it, which may still sound, is the last one now.
  end_ = begin_;
  begin_ = now;
}

void TimedSpeaker::Silence() {
  // The device may hold a little more than the clock counts; it is dropped either way.
  sink_.Stop();
  end_ = clock_.Now();
  begin_ = std::min(begin_, end_);
}

}  // namespace orandelum
