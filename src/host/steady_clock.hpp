#pragma once
// The system's monotonic clock, on which the speaker waits for a tone to end.

#include "console/speaker.hpp"

namespace orandelum {

class SystemSteadyClock final : public SteadyClock {
 public:
  [[nodiscard]] TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  // Sleeps until `t`, or less when the wake descriptor becomes readable.
  void SleepUntil(TimePoint t) override;
  // A descriptor that becomes readable when the program must act at once (the terminal's signal
  // pipe): a long wait for a tone then ends early, so that a signal that ends the program is not
  // left waiting behind it.
  void SetWakeDescriptor(int fd) { wake_fd_ = fd; }

 private:
  int wake_fd_ = -1;
};

}  // namespace orandelum
