#pragma once
// The system's monotonic clock, on which the speaker waits for a tone to end.

#include "console/speaker.hpp"

namespace orandelum {

class SystemSteadyClock final : public SteadyClock {
 public:
  [[nodiscard]] TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  // Sleeps until `t`, or less when a signal wants the program to end.
  void SleepUntil(TimePoint t) override;
  // `fd` becomes readable when a signal has arrived (the signals' self-pipe) and `ends` tells
  // whether one of them wants the program to end: a wait for a tone then ends early, so that the
  // program is not left waiting behind the tone. Any other signal (a resize, a continue) leaves
  // the wait as it is; its flag stays for the main loop, only the pipe's bytes are read here
  // (`fd` is non-blocking).
  void SetWake(int fd, bool (*ends)()) {
    wake_fd_ = fd;
    ends_ = ends;
  }

 private:
  int wake_fd_ = -1;
  bool (*ends_)() = nullptr;
};

}  // namespace orandelum
