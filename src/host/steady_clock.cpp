#include "host/steady_clock.hpp"

#include <poll.h>

#include <algorithm>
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

}  // namespace orandelum
