#include "core/plain_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace orandelum {
namespace {

// The sine table of every usual sample rate is the same, float for float, as the C library's.
TEST(PlainMath, SineTableMatchesTheLibraryAtEveryUsualRate) {
  for (const unsigned rate : {8000U, 11025U, 16000U, 22050U, 32000U, 44100U, 48000U, 88200U, 96000U,
                              192000U, 7U, 1000U}) {
    int differ = 0;
    for (unsigned k = 0; k < rate; ++k) {
      const double x = 2.0 * std::numbers::pi * k / rate;
      if (static_cast<float>(SineOf(x)) != static_cast<float>(std::sin(x))) ++differ;
    }
    EXPECT_EQ(differ, 0) << "rate " << rate;
  }
}

TEST(PlainMath, SineIsCloseToTheLibraryAcrossTheTurn) {
  for (int i = 0; i < 100000; ++i) {
    const double x = 2.0 * std::numbers::pi * i / 100000.0 + 1e-9 * (i % 7);
    const double want = std::sin(x);
    EXPECT_NEAR(SineOf(x), want, 2.5e-16) << x;
  }
  // Near the zeros at pi the sine is small and must keep its relative precision.
  EXPECT_DOUBLE_EQ(SineOf(std::numbers::pi), std::sin(std::numbers::pi));
  EXPECT_DOUBLE_EQ(SineOf(std::nextafter(std::numbers::pi, 0.0)),
                   std::sin(std::nextafter(std::numbers::pi, 0.0)));
}

TEST(PlainMath, FloorAndRoundingAgreeWithTheLibrary) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double x : {0.0,
                         -0.0,
                         0.5,
                         -0.5,
                         0.49999999999999994,
                         -0.49999999999999994,
                         1.0,
                         -1.0,
                         2.5,
                         -2.5,
                         3.5,
                         -3.5,
                         1e15 + 0.5,
                         -1e15 - 0.5,
                         4503599627370495.5,
                         -4503599627370495.5,
                         4503599627370496.0,
                         9.1e18,
                         -9.1e18,
                         123.999,
                         -123.001,
                         1e-300,
                         -1e-300}) {
    EXPECT_EQ(FloorOf(x), std::floor(x)) << x;
    EXPECT_EQ(std::signbit(FloorOf(x)), std::signbit(std::floor(x))) << x;
    EXPECT_EQ(RoundHalfAway(x), std::llround(x)) << x;
  }
  EXPECT_EQ(FloorOf(inf), inf);
  EXPECT_EQ(FloorOf(-inf), -inf);
  EXPECT_TRUE(std::isnan(FloorOf(std::nan(""))));
}

}  // namespace
}  // namespace orandelum
