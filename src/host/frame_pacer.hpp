#pragma once
// Output paced to frames: at about 60 a second, what a display shows. It keeps the time of the
// last frame shown and tells how long until the next may be.

#include <chrono>
#include <optional>

namespace orandelum {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::microseconds kFrameInterval{16667};

  // The first frame is due at once.
  FramePacer() : last_present_(Clock::now() - kFrameInterval) {}

  // A frame has just been shown.
  void Presented() { last_present_ = Clock::now(); }
  // Whether a whole frame's time has passed since the last one was shown.
  [[nodiscard]] bool FrameDue() const { return Clock::now() - last_present_ >= kFrameInterval; }
  // Milliseconds (rounded up) until the next frame, or nothing when it is due.
  [[nodiscard]] std::optional<int> MillisToNextFrame() const;

 private:
  Clock::time_point last_present_;
};

}  // namespace orandelum
