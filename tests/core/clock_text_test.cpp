#include "core/clock_text.hpp"

#include <gtest/gtest.h>

namespace orandelum {
namespace {

TEST(ClockText, DateIsMonthDayYearWithLeadingZeros) {
  EXPECT_EQ(DateText({2001, 12, 20, 0, 0, 0, 0}), "12-20-2001");
  EXPECT_EQ(DateText({2024, 5, 7, 23, 59, 59, 999'999'999}), "05-07-2024");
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
