#pragma once
// The system's monotonic clock, on which the speaker keeps the time of its tones.

#include "console/speaker.hpp"

namespace orandelum {

class SystemSteadyClock final : public SteadyClock {
 public:
  [[nodiscard]] TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace orandelum
