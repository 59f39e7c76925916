#include "core/clock_text.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace orandelum {
namespace {

TEST(ClockText, DateIsMonthDayYearWithLeadingZeros) {
  EXPECT_EQ(DateText({2001, 12, 20, 0, 0, 0, 0}), "12-20-2001");
  EXPECT_EQ(DateText({2024, 5, 7, 23, 59, 59, 999'999'999}), "05-07-2024");
}

// Fields out of their ranges come out as printf's "%02d-%02d-%04d" and "%02d:%02d:%02d" write them:
// a minus sign counts towards the width.
TEST(ClockText, FieldsOutOfRangeAreWrittenAsPrintfWritesThem) {
  const LocalTime cases[] = {
      {-5, -3, -12, -1, -2, -3, 0},
      {2001, 123, 7, 25, 61, 61, 0},
      {-12345, -1, 0, 0, 0, -1, 0},
      {0, 0, 0, -24, 0, 0, 0},
      {9999, 99, 99, 23, 59, 59, 0},
      {INT_MIN, INT_MIN, INT_MIN, 0, 0, 0, 0},
      {INT_MAX, INT_MAX, INT_MAX, 0, 0, 0, 499'999'999},
  };
  for (const auto& t : cases) {
    char date[64];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", t.month % 100, t.day % 100,
                  ((t.year % 10000) + 10000) % 10000);
    EXPECT_EQ(DateText(t), date);
    const int total = (t.hour * 3600 + t.minute * 60 + t.second) % (24 * 3600);
    char time[64];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
    EXPECT_EQ(TimeText(t), time);
  }
}

TEST(ClockText, TimeRoundsToTheNearestSecondWithCarry) {
  struct Case {
    LocalTime t;
    const char* text = nullptr;
  };
  const Case cases[] = {
      {{2001, 1, 1, 10, 15, 30, 490'000'000}, "10:15:30"},
      {{2001, 1, 1, 10, 15, 30, 499'999'999}, "10:15:30"},
      {{2001, 1, 1, 10, 15, 30, 500'000'000}, "10:15:31"},
      {{2001, 1, 1, 10, 15, 59, 500'000'000}, "10:16:00"},
      {{2001, 1, 1, 10, 59, 59, 600'000'000}, "11:00:00"},
      {{2001, 1, 1, 23, 59, 59, 500'000'000}, "00:00:00"},
      {{2001, 1, 1, 0, 0, 0, 0}, "00:00:00"},
      {{2001, 1, 1, 9, 5, 7, 0}, "09:05:07"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeText(c.t), c.text) << c.text;
}

}  // namespace
}  // namespace orandelum
