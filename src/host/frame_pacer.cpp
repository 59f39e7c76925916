#include "host/frame_pacer.hpp"

namespace orandelum {

std::optional<int> FramePacer::MillisToNextFrame() const {
  const auto now = Clock::now();
  const Clock::time_point next_frame = last_present_ + kFrameInterval;
  if (now >= next_frame) return std::nullopt;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next_frame - now).count());
}

}  // namespace orandelum
