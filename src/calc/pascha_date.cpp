#include "calc/pascha_date.hpp"

namespace orandelum {

namespace {

// The remainder of `value` divided by `divisor` (> 0), between 0 and divisor - 1 for every sign
// of `value`.
constexpr int Mod(std::int32_t value, int divisor) {
  const int r = static_cast<int>(value % divisor);
  return r < 0 ? r + divisor : r;
}

}  // namespace

PaschaDay PaschaDate(std::int32_t year) {
  const int a = Mod(year, 4);
  const int b = Mod(year, 7);
  const int c = Mod(year, 19);
  const int d = Mod(19 * c + 15, 30);
  const int e = Mod(2 * a + 4 * b + 6 * d + 6, 7);
  // 22 + d + e is the day of March in the Julian calendar; 13 days carry it into the civil
  // calendar and 31 turn it into a day of April.
  const int h = d + e + 4;
  if (h > 30) return {h - 30, PaschaMonth::kMay};
  return {h, PaschaMonth::kApril};
}

}  // namespace orandelum
