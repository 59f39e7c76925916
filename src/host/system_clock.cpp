#include "host/system_clock.hpp"

#include <ctime>

namespace orandelum {

LocalTime SystemLocalTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The clock asks many times a second: the broken-down time is worked out once a second.
  static time_t cached_second = -1;
  static tm local{};
  if (now.tv_sec != cached_second) {
    localtime_r(&now.tv_sec, &local);
    cached_second = now.tv_sec;
  }
  return LocalTime{local.tm_year + 1900,
                   local.tm_mon + 1,
                   local.tm_mday,
                   local.tm_hour,
                   local.tm_min,
                   local.tm_sec,
                   static_cast<int>(now.tv_nsec)};
}

}  // namespace orandelum
