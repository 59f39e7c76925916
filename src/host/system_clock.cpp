#include "host/system_clock.hpp"

#include <ctime>
#include <limits>
#include <optional>

namespace orandelum {

namespace {

// The broken-down local time of a second; a year that an int cannot hold (or that the C library
// cannot work out) comes out as the int's end on that side, a year no date of the program takes.
LocalTime LocalTimeOf(time_t second) {
  tm local{};
  constexpr int kYearBase = 1900;
  const bool past = second < 0;
  if (localtime_r(&second, &local) == nullptr ||
      local.tm_year > std::numeric_limits<int>::max() - kYearBase) {
    LocalTime beyond;
    beyond.year = past ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return beyond;
  }
  return LocalTime{local.tm_year + kYearBase,
                   local.tm_mon + 1,
                   local.tm_mday,
                   local.tm_hour,
                   local.tm_min,
                   local.tm_sec,
                   0};
}

}  // namespace

LocalTime SystemLocalTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The clock asks many times a second: the broken-down time is worked out once a second.
  static std::optional<time_t> cached_second;
  static LocalTime cached;
  if (cached_second != now.tv_sec) {
    cached = LocalTimeOf(now.tv_sec);
    cached_second = now.tv_sec;
  }
  LocalTime t = cached;
  t.nanosecond = static_cast<int>(now.tv_nsec);
  return t;
}

}  // namespace orandelum
