#include "screens/calc/pascha_date.hpp"

#include "core/church_calendar.hpp"

namespace orandelum {

PaschaDay PaschaDate(std::int32_t year) {
  // The computus gives the day of March in the Julian calendar; 13 days carry it into the civil
  // calendar and 31 turn it into a day of April.
  const int h = JulianPaschaMarchDay(year) + 13 - 31;
  if (h > 30) return {h - 30, PaschaMonth::kMay};
  return {h, PaschaMonth::kApril};
}

}  // namespace orandelum
