// Fuzz target: reading a number from any text, and printing what was read.
//
// Checks: no crash and no undefined behaviour; the value is never NaN; its printed text is a
// short run of digits and signs with the sign place and the trailing blank.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "core/numbers.hpp"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = orandelum::Console::ParseNumber(text);
  Check(!std::isnan(value));

  // Held in single precision as the callers hold it; beyond its range that is an infinity.
  const float single = std::fabs(value) > std::numeric_limits<float>::max()
                           ? static_cast<float>(std::copysign(HUGE_VAL, value))
                           : static_cast<float>(value);
  const std::string printed = orandelum::NumberText(single);
  Check(printed.size() >= 3 && printed.size() <= 14);
  Check(printed.front() == ' ' || printed.front() == '-');
  Check(printed.back() == ' ');
  for (std::size_t i = 1; i + 1 < printed.size(); ++i) {
    const char c = printed[i];
    Check((c >= '0' && c <= '9') || c == '.' || c == 'E' || c == '+' || c == '-' || c == 'I' ||
          c == 'N' || c == 'F');
  }
  // What is printed reads back with the same sign and, for a finite value, within the seven
  // digits kept.
  const double again = orandelum::Console::ParseNumber(printed);
  if (std::isfinite(single)) {
    Check(std::signbit(again) == (single < 0));
    Check(std::fabs(again - single) <= std::fabs(single) * 1e-6);
  }
  return 0;
}
