#pragma once
// The date of Orthodox Pascha: the Julian computus in Gauss's form, carried into the civil
// calendar by a constant shift of 13 days.

#include <cstdint>

namespace orandelum {

enum class PaschaMonth : std::uint8_t { kApril, kMay };

struct PaschaDay {
  int day = 0;
  PaschaMonth month = PaschaMonth::kApril;

  friend bool operator==(const PaschaDay&, const PaschaDay&) = default;
};

// The day and month of Pascha in the year `year`. Remainders are taken never negative, so every
// year, negative ones included, gives a day between 4 April and 8 May.
PaschaDay PaschaDate(std::int32_t year);

}  // namespace orandelum
