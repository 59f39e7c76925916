#include "core/numbers.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "core/cp866.hpp"
#include "support/memory_backend.hpp"

namespace orandelum {
namespace {

using namespace literals;

struct PrintCase {
  float value;
  const char* text;
};

TEST(NumberText, PrintFormat) {
  const PrintCase cases[] = {
      // The table of the print format.
      {2001.0F, " 2001 "},
      {2001.5F, " 2001.5 "},
      {19.0F, " 19 "},
      {32767.0F, " 32767 "},
      {0.1F, " .1 "},
      {-5.0F, "-5 "},
      {0.0F, " 0 "},
      {10000000.0F, " 1E+07 "},
      {12345678.0F, " 1.234568E+07 "},
      {0.0000001F, " .0000001 "},
      {0.00000001F, " 1E-08 "},
      // A digit of 5 in the eighth place rounds up, whatever the seventh digit.
      {12345665.0F, " 1.234567E+07 "},
      {12345675.0F, " 1.234568E+07 "},
      {-12345665.0F, "-1.234567E+07 "},
      // Rounding up carries through nines into a new leading digit: the float nearest 1E-12 is
      // 9.99999996E-13; the float nearest 99999995 is 99999992, whose eighth digit is 2.
      {1e-12F, " 1E-12 "},
      {99999995.0F, " 9.999999E+07 "},
      // k = 7 is the last plain form with no point; k = 8 switches to the exponent.
      {1234567.0F, " 1234567 "},
      {9999999.0F, " 9999999 "},
      {1000000.0F, " 1000000 "},
      {16777216.0F, " 1.677722E+07 "},
      // Digits after the point within k - n >= -7, and just beyond.
      {0.1234567F, " .1234567 "},
      {0.01234567F, " 1.234567E-02 "},
      {0.0000012F, " .0000012 "},
      {0.00000012F, " 1.2E-07 "},
      {0.0001F, " .0001 "},
      {-0.25F, "-.25 "},
      {123.456F, " 123.456 "},
      {-2001.5F, "-2001.5 "},
      // A float's own binary error is rounded away at 7 digits.
      {1.1F, " 1.1 "},
      {3.3F, " 3.3 "},
      {2.5F, " 2.5 "},
      // The extremes of single precision.
      {std::numeric_limits<float>::max(), " 3.402823E+38 "},
      {std::numeric_limits<float>::min(), " 1.175494E-38 "},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
      {-std::numeric_limits<float>::denorm_min(), "-1.401298E-45 "},
      {1e-10F, " 1E-10 "},
      {-0.0F, " 0 "},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, NonFiniteValuesGiveReadableText) {
  EXPECT_EQ(NumberText(std::numeric_limits<float>::infinity()), " INF ");
  EXPECT_EQ(NumberText(-std::numeric_limits<float>::infinity()), "-INF ");
  EXPECT_EQ(NumberText(std::numeric_limits<float>::quiet_NaN()), " NaN ");
}

// An oracle built another way: the exact decimal expansion of the float from its bits by big
// integer arithmetic, rounding by integer addition, and the exponent form through printf.
struct Exact {
  std::string digits;  // no leading or trailing zeros
  int point = 0;       // value = 0.digits x 10^point
};

Exact ExactDecimal(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint64_t mantissa = bits & 0x7FFFFF;
  int e = -149;
  if (biased != 0) {
    mantissa |= 0x800000;
    e = biased - 150;
  }
  std::vector<std::uint64_t> limbs{mantissa};  // base 1e9, least significant first
  const auto multiply = [&limbs](std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs) {
      const std::uint64_t product = limb * factor + carry;
      limb = product % 1000000000;
      carry = product / 1000000000;
    }
    while (carry != 0) {
      limbs.push_back(carry % 1000000000);
      carry /= 1000000000;
    }
  };
  int fraction_digits = 0;
  if (e >= 0) {
    for (int i = 0; i < e; ++i) multiply(2);
  } else {
    for (int i = 0; i < -e; ++i) multiply(5);
    fraction_digits = -e;
  }
  std::string s;
  for (auto it = limbs.rbegin(); it != limbs.rend(); ++it) {
    char buf[16];
    std::snprintf(buf, sizeof buf, it == limbs.rbegin() ? "%llu" : "%09llu",
                  static_cast<unsigned long long>(*it));
    s += buf;
  }
  Exact exact;
  const std::size_t first = s.find_first_not_of('0');
  exact.point = static_cast<int>(s.size() - first) - fraction_digits;
  exact.digits = s.substr(first);
  exact.digits.erase(exact.digits.find_last_not_of('0') + 1);
  return exact;
}

std::string OracleText(float value) {
  if (value == 0) return " 0 ";
  const Exact exact = ExactDecimal(std::fabs(value));
  std::string eight = exact.digits.substr(0, 8);
  eight.resize(8, '0');
  const long long rounded = (std::stoll(eight) + 5) / 10;  // seven digits, or 10000000
  std::string digits = std::to_string(rounded);
  int k = exact.point + static_cast<int>(digits.size()) - 7;
  digits.erase(digits.find_last_not_of('0') + 1);
  const int n = static_cast<int>(digits.size());
  std::string body;
  if (k <= 7 && k - n >= -7) {
    // Plain: the full fixed-point text, then the leading zero and an empty fraction removed.
    std::string whole = k > 0 ? digits.substr(0, std::min(n, k)) : "0";
    if (k > n) whole.append(static_cast<std::size_t>(k - n), '0');
    std::string fraction = k >= n ? ""
                                  : std::string(static_cast<std::size_t>(std::max(0, -k)), '0') +
                                        digits.substr(static_cast<std::size_t>(std::max(0, k)));
    if (whole == "0") whole.clear();
    body = fraction.empty() ? whole : whole + "." + fraction;
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", n - 1, std::stod(digits + "e" + std::to_string(k - n)));
    body = buf;
  }
  return (value < 0 ? "-" : " ") + body + " ";
}

TEST(NumberText, AgreesWithExactOracleOnRandomValues) {
  std::mt19937 rng(20010415);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  std::uniform_int_distribution<int> small_int(0, 1 << 24);
  std::uniform_int_distribution<int> tie(1000000, 1677721);
  int checked = 0;
  for (int i = 0; i < 60000; ++i) {
    float value = 0;
    switch (i % 4) {
      case 0:
      case 1:
        value = std::bit_cast<float>(any_bits(rng));
        break;
      case 2:
        value = static_cast<float>(small_int(rng));
        break;
      default:
        value = static_cast<float>(tie(rng) * 10 + 5);  // an eighth digit of 5, exact in float
        break;
    }
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(NumberText(value), OracleText(value)) << std::bit_cast<std::uint32_t>(value);
    ++checked;
  }
  EXPECT_GT(checked, 50000);  // NaN and infinity patterns are rare among random bits
}

TEST(PrintNumber, WritesAsPrintTextDoes) {
  MemoryBackend backend;
  Console console(backend);
  console.PrintText(" В"_cp, false);
  console.PrintNumber(2001.0F, false);
  EXPECT_EQ(console.Model().RowText(1).substr(0, 9), " В 2001  "_cp);
  EXPECT_EQ(console.Model().Column(), 9);

  // The room check: " 2001 " does not fit the five columns left, so it starts on the next row.
  console.Locate(3, 76);
  console.PrintNumber(2001.0F, true);
  EXPECT_EQ(console.Model().RowText(3).substr(75), "     ");
  EXPECT_EQ(console.Model().RowText(4).substr(0, 6), " 2001 ");
  EXPECT_EQ(console.Model().Row(), 5);
  EXPECT_EQ(console.Model().Column(), 1);

  // A text that fits exactly ends in column 80 and the line end moves once.
  console.Locate(7, 75);
  console.PrintNumber(-2001.0F, true);
  EXPECT_EQ(console.Model().RowText(7).substr(74), "-2001 ");
  EXPECT_EQ(console.Model().Row(), 8);
}

struct ParseCase {
  const char* text;
  double value;
};

TEST(ParseNumber, Grammar) {
  const double inf = std::numeric_limits<double>::infinity();
  const ParseCase cases[] = {
      {"abc", 0},
      {"1e3", 1000},
      {"1d2", 100},
      {"1E+2", 100},
      {"1D-2", 0.01},
      {"-7.5", -7.5},
      {"&H1F", 31},
      {"&17", 15},
      {"", 0},
      {"2001", 2001},
      {"2 0 0 1", 2001},
      {" \t\r\n42", 42},
      {"4\t2\n.\r5", 42.5},
      {"- 5", -5},
      {"+3", 3},
      {"1 e - 3", 0.001},
      {"12-20-2001", 12},
      {"1.2.3", 1.2},
      {".5", 0.5},
      {"-.25", -0.25},
      {"007", 7},
      {"1e", 1},
      {"1e+", 1},
      {"e5", 0},
      {".", 0},
      {"-", 0},
      {"+-1", 0},
      {"1,5", 1},
      {"1.5#", 1.5},
      {"2!", 2},
      {"3%", 3},
      {"4&H10", 4},
      {"1#e3", 1},
      // Hexadecimal and octal; no blanks inside them.
      {"&h1f", 31},
      {"&HFF", 255},
      {"&HFFFFFFFF", 4294967295.0},
      {"  &H10", 16},
      {"&H 1F", 0},
      {"&H1G", 1},
      {"&H", 0},
      {"&O17", 15},
      {"&o777", 511},
      {"&1 7", 1},
      {"&18", 1},
      {"&8", 0},
      {"&", 0},
      {"&O", 0},
      {"-&H10", 0},
      // Correct rounding to double.
      {"0.1", 0.1},
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740995", 9007199254740996.0},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"4.9e-324", std::numeric_limits<double>::denorm_min()},
      // Beyond the range of double.
      {"1e400", inf},
      {"-1e400", -inf},
      {"1.8e308", inf},
      {"1e99999999999999999999", inf},
      {"1e-400", 0},
      {"1e-99999999999999999999", 0},
      {"0e99999", 0},
  };
  for (const auto& c : cases) {
    const double got = Console::ParseNumber(c.text);
    EXPECT_EQ(got, c.value) << '"' << c.text << '"';
  }
}

TEST(ParseNumber, LongDigitRunsStayCorrectlyRounded) {
  // 2^53 + 1 lies halfway between two doubles; any later non-zero digit decides upwards, even
  // one far beyond the digits a double needs.
  const std::string zeros(1000, '0');
  EXPECT_EQ(Console::ParseNumber("9007199254740993." + zeros), 9007199254740992.0);
  EXPECT_EQ(Console::ParseNumber("9007199254740993." + zeros + "1"), 9007199254740994.0);
  EXPECT_EQ(Console::ParseNumber("9007199254740993" + zeros + "1e-1001"), 9007199254740994.0);
  // Many leading zeros only place the point.
  EXPECT_EQ(Console::ParseNumber("0." + zeros + "1e1001"), 1.0);
  EXPECT_EQ(Console::ParseNumber(zeros + "25"), 25.0);
  // A run of digits far beyond the range of double.
  EXPECT_EQ(Console::ParseNumber("1" + std::string(400, '0')),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(Console::ParseNumber("&H" + std::string(300, 'F')),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(Console::ParseNumber("&O" + std::string(400, '7')),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(Console::ParseNumber("&O1" + std::string(20, '0')), std::ldexp(1.0, 60));
}

}  // namespace
}  // namespace orandelum
