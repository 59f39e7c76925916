#pragma once
// The few pieces of floating-point arithmetic the program needs beyond + - * /, worked out here
// so the program needs no maths library at run time: whole-number parts, rounding a half away
// from zero, and the sine of a share of a turn.

#include <cstdint>

namespace orandelum {

// The greatest whole number not above `x`; `x` itself when it is already whole, infinite or not
// a number.
inline double FloorOf(double x) {
  // From 2^52 on every double is whole.
  if (!(x > -4503599627370496.0 && x < 4503599627370496.0)) return x;
  const auto whole = static_cast<double>(static_cast<std::int64_t>(x));
  if (whole == x) return x;  // keeps the sign of a zero
  return whole > x ? whole - 1.0 : whole;
}

// `x` rounded to the nearest whole number, a half away from zero; `x` must fit in 64 bits.
inline std::int64_t RoundHalfAway(double x) {
  auto whole = static_cast<std::int64_t>(x);
  // Exact: `x` and its whole part share their leading bits.
  const double rest = x - static_cast<double>(whole);
  if (rest >= 0.5) ++whole;
  if (rest <= -0.5) --whole;
  return whole;
}

// The sine of `x` radians, for 0 <= x < 2 pi, to within about one unit in the last place.
double SineOf(double x);

}  // namespace orandelum
