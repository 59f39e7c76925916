#include "core/numbers.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace orandelum {

namespace {

constexpr int kSignificantDigits = 7;

// The decimal digits of a positive, finite value rounded to 7 significant digits with trailing
// zeros dropped, and the exponent k of the form 0.d1d2...dn x 10^k.
struct Rounded {
  std::string digits;
  int k = 0;
};

Rounded RoundToSeven(double magnitude) {
  // A single-precision value has at most 112 significant decimal digits, so 120 digits after the
  // point give its exact expansion: rounding looks at the true eighth digit, not a rounded one.
  char buf[160];
  const auto result =
      std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 120);
  const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
  const std::size_t e = text.find('e');
  std::string all;
  all += text[0];
  all.append(text.substr(2, e - 2));
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);

  Rounded r;
  r.digits = all.substr(0, kSignificantDigits);
  r.k = exponent + 1;
  if (all[kSignificantDigits] >= '5') {
    int i = kSignificantDigits - 1;
    while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
      r.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++r.digits[static_cast<std::size_t>(i)];
    } else {
      r.digits.insert(r.digits.begin(), '1');
      r.digits.pop_back();
      ++r.k;
    }
  }
  while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
  return r;
}

void AppendDigitsText(const Rounded& r, std::string& out) {
  const int n = static_cast<int>(r.digits.size());
  const int k = r.k;
  if (k <= kSignificantDigits && k - n >= -kSignificantDigits) {
    if (k >= n) {
      out += r.digits;
      out.append(static_cast<std::size_t>(k - n), '0');
    } else if (k > 0) {
      out.append(r.digits, 0, static_cast<std::size_t>(k));
      out += '.';
      out.append(r.digits, static_cast<std::size_t>(k));
    } else {
      out += '.';
      out.append(static_cast<std::size_t>(-k), '0');
      out += r.digits;
    }
    return;
  }
  out += r.digits[0];
  if (n > 1) {
    out += '.';
    out.append(r.digits, 1);
  }
  const int e = k - 1;
  out += 'E';
  out += e < 0 ? '-' : '+';
  const int magnitude = e < 0 ? -e : e;
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
}

bool IsSkipped(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads hexadecimal digits (std::from_chars rounds a long run correctly; beyond double's range it
// reports out of range, which gives infinity).
double HexDigitsValue(std::string_view hex) {
  while (!hex.empty() && hex.front() == '0') hex.remove_prefix(1);
  if (hex.empty()) return 0.0;
  double value = 0.0;
  const auto result =
      std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
  if (result.ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  return value;
}

// The number after an ampersand: &H and hexadecimal digits, or &O (or & alone) and octal digits.
// No blanks are skipped inside it.
double ReadRadixNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
    ++i;
    std::size_t end = i;
    while (end < text.size() && HexValue(text[end]) >= 0) ++end;
    return HexDigitsValue(text.substr(i, end - i));
  }
  if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) ++i;
  // Octal digits carry three bits each; regrouped into hexadecimal digits they go through the
  // same exact conversion.
  std::string bits;
  while (i < text.size() && text[i] >= '0' && text[i] <= '7') {
    const int d = text[i] - '0';
    bits += static_cast<char>('0' + ((d >> 2) & 1));
    bits += static_cast<char>('0' + ((d >> 1) & 1));
    bits += static_cast<char>('0' + (d & 1));
    ++i;
  }
  if (bits.empty()) return 0.0;
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  for (std::size_t b = 0; b < bits.size(); b += 4) {
    const int nibble = (bits[b] - '0') * 8 + (bits[b + 1] - '0') * 4 + (bits[b + 2] - '0') * 2 +
                       (bits[b + 3] - '0');
    hex += "0123456789ABCDEF"[nibble];
  }
  return HexDigitsValue(hex);
}

// Digits beyond this many decide nothing more about the nearest double than whether any of them
// is not zero; that is kept as one final 1.
constexpr std::size_t kKeptDigits = 800;
// Far beyond double's range either way: a written exponent stops growing here.
constexpr std::int64_t kExponentCap = 100000;

}  // namespace

std::string NumberText(float value) {
  std::string out;
  if (std::isnan(value)) return " NaN ";
  out += value < 0 ? '-' : ' ';
  if (std::isinf(value)) {
    out += "INF ";
    return out;
  }
  if (value == 0) {
    out += "0 ";
    return out;
  }
  AppendDigitsText(RoundToSeven(std::fabs(static_cast<double>(value))), out);
  out += ' ';
  return out;
}

double ReadNumber(std::string_view text) {
  std::size_t i = 0;
  const auto skip = [&] {
    while (i < text.size() && IsSkipped(text[i])) ++i;
  };
  skip();
  if (i < text.size() && text[i] == '&') return ReadRadixNumber(text.substr(i + 1));

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The value is `digits` (leading zeros dropped) times ten to the power `scale`.
  std::string digits;
  std::int64_t scale = 0;
  bool any_digit = false;
  bool seen_point = false;
  bool dropped_nonzero = false;
  for (;;) {
    skip();
    if (i >= text.size()) break;
    const char c = text[i];
    if (c == '.' && !seen_point) {
      seen_point = true;
    } else if (IsDigit(c)) {
      any_digit = true;
      if (digits.empty() && c == '0') {
        if (seen_point) --scale;  // a leading zero only places the point
      } else if (digits.size() < kKeptDigits) {
        digits += c;
        if (seen_point) --scale;
      } else {
        if (!seen_point) ++scale;
        if (c != '0') dropped_nonzero = true;
      }
    } else {
      break;
    }
    ++i;
  }
  if (!any_digit) return 0.0;

  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    skip();
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    for (;;) {
      skip();
      if (i >= text.size() || !IsDigit(text[i])) break;
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (exponent_negative) exponent = -exponent;
  }
  // A "#" or "!" after the number, like anything else that follows it, changes nothing.

  if (digits.empty()) return 0.0;
  if (dropped_nonzero) {
    digits += '1';
    --scale;
  }
  const std::int64_t total = scale + exponent;
  const std::int64_t leading = total + static_cast<std::int64_t>(digits.size()) - 1;
  const double infinity = std::numeric_limits<double>::infinity();
  double value = 0.0;
  if (leading > 400) {
    value = infinity;
  } else if (leading < -400) {
    value = 0.0;
  } else {
    digits += 'e';
    digits += std::to_string(total);
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) value = leading > 0 ? infinity : 0.0;
  }
  return negative ? -value : value;
}

}  // namespace orandelum
