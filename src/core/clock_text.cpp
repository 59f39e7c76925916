#include "core/clock_text.hpp"

namespace orandelum {

namespace {

// `value` as printf's "%0*d" writes it: a minus sign if negative, then the decimal digits,
// zero-padded so that sign and digits are at least `width` wide.
void AppendPadded(std::string& out, int value, int width) {
  unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) out += '-';
  for (int pad = width - count - (value < 0 ? 1 : 0); pad > 0; --pad) out += '0';
  while (count > 0) out += digits[--count];
}

}  // namespace

std::string DateText(const LocalTime& t) {
  std::string text;
  AppendPadded(text, t.month % 100, 2);
  text += '-';
  AppendPadded(text, t.day % 100, 2);
  text += '-';
  AppendPadded(text, ((t.year % 10000) + 10000) % 10000, 4);
  return text;
}

std::string TimeText(const LocalTime& t) {
  int total = t.hour * 3600 + t.minute * 60 + t.second;
  if (t.nanosecond >= 500'000'000) ++total;
  total %= 24 * 3600;
  std::string text;
  AppendPadded(text, total / 3600, 2);
  text += ':';
  AppendPadded(text, total / 60 % 60, 2);
  text += ':';
  AppendPadded(text, total % 60, 2);
  return text;
}

}  // namespace orandelum
