#include "core/clock_text.hpp"

#include <cstdio>

namespace orandelum {

std::string DateText(const LocalTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100,
                ((t.year % 10000) + 10000) % 10000);
  return buf;
}

std::string TimeText(const LocalTime& t) {
  int total = t.hour * 3600 + t.minute * 60 + t.second;
  if (t.nanosecond >= 500'000'000) ++total;
  total %= 24 * 3600;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
  return buf;
}

}  // namespace orandelum
