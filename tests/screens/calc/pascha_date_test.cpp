#include "screens/calc/pascha_date.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace orandelum {
namespace {

constexpr PaschaMonth kApr = PaschaMonth::kApril;
constexpr PaschaMonth kMay = PaschaMonth::kMay;

TEST(PaschaDate, WorkedExamplesAndNegativeYears) {
  struct Case {
    std::int32_t year = 0;
    PaschaDay expected;
  };
  const Case cases[] = {
      {2001, {15, kApr}}, {2002, {5, kMay}},  {1970, {26, kApr}}, {2010, {4, kApr}},
      {2024, {5, kMay}},  {2025, {20, kApr}}, {2100, {1, kMay}},  {33, {18, kApr}},
      {2, {29, kApr}},    {4, {5, kApr}},     {0, {24, kApr}},    {1000000000, {4, kMay}},
      {20, {13, kApr}},   {-100, {16, kApr}}, {-1, {3, kMay}},    {-1000, {5, kMay}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaschaDate(c.year), c.expected) << "year " << c.year;
  }
}

TEST(PaschaDate, AgreesWithAnIndependentComputationFrom1900To2099) {
  struct Row {
    int year;
    int month;
    int day;
  };
  const Row rows[] = {
#include "pascha_dates_1900_2099.inc"
  };
  ASSERT_EQ(std::size(rows), 200U);
  for (const Row& r : rows) {
    const PaschaDay expected{r.day, r.month == 5 ? kMay : kApr};
    ASSERT_TRUE(r.month == 4 || r.month == 5) << r.year;
    EXPECT_EQ(PaschaDate(r.year), expected) << "year " << r.year;
  }
}

// Every year, however large or negative, gives a day between 4 April and 8 May.
TEST(PaschaDate, EveryYearFallsBetweenFourthAprilAndEighthMay) {
  const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
  for (const std::int32_t start : {lowest, -1000, 1900, highest - 1000}) {
    for (std::int32_t y = start; y - start < 1000; ++y) {
      const PaschaDay p = PaschaDate(y);
      if (p.month == kApr) {
        EXPECT_GE(p.day, 4) << y;
        EXPECT_LE(p.day, 30) << y;
      } else {
        EXPECT_GE(p.day, 1) << y;
        EXPECT_LE(p.day, 8) << y;
      }
    }
  }
}

}  // namespace
}  // namespace orandelum
