#include "host/steady_clock.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <thread>

namespace orandelum {

namespace {
constexpr std::chrono::milliseconds kBrokenWakeStep{20};
}  // namespace

void SystemSteadyClock::SleepUntil(TimePoint t) {
  if (wake_fd_ < 0 || ends_ == nullptr) {
    std::this_thread::sleep_until(t);
    return;
  }
  for (auto now = Now(); now < t; now = Now()) {
    // Looked at before each wait: a signal that came before the pipe was last emptied still
    // counts.
    if (ends_()) return;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(t - now).count();
    pollfd wake{wake_fd_, POLLIN, 0};
    const int timeout =
        static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max()));
    if (poll(&wake, 1, timeout) <= 0) continue;
    if ((wake.revents & POLLIN) != 0) {
      char drain[64];
      while (read(wake_fd_, drain, sizeof drain) > 0) {
      }
    } else {
      // A descriptor that can no longer be read: sleep in short steps, still looking at `ends`.
      std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(t - now, kBrokenWakeStep));
    }
  }
}

}  // namespace orandelum
