#pragma once
// The typed numbers of the calculators: a value that ParseNumber gives, held in single precision,
// and its rounding to a whole number, a half to the even neighbour.

#include <cstdint>
#include <limits>
#include <optional>

#include "core/plain_math.hpp"

namespace orandelum {

// `value` in single precision, or nothing when it is not a number or lies beyond single
// precision's range.
inline std::optional<float> ToSingle(double value) {
  if (!((value < 0 ? -value : value) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

// The nearest whole number, a half to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
inline double RoundHalfEven(double value) {
  const double lower = FloorOf(value);
  const double rest = value - lower;
  if (rest < 0.5) return lower;
  if (rest > 0.5) return lower + 1.0;
  // A half is left only below 2^52, where the whole part fits in 64 bits.
  return static_cast<std::int64_t>(lower) % 2 == 0 ? lower : lower + 1.0;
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
