#pragma once
// The typed numbers of the calculators: a value that ParseNumber gives, held in single precision,
// and its rounding to a whole number, a half to the even neighbour.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace orandelum {

// `value` in single precision, or nothing when it is not a number or lies beyond single
// precision's range.
inline std::optional<float> ToSingle(double value) {
  if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

// The nearest whole number, a half to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
// The program never changes the rounding mode from the default, to nearest.
inline double RoundHalfEven(double value) {
  return std::nearbyint(value);
}

// `value` rounded to a signed 32-bit integer, or nothing when the rounding does not fit.
inline std::optional<std::int32_t> RoundToInt32(float value) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace orandelum
