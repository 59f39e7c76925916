// The console's number operations: printing in the program's format and reading a typed number.

#include "console/console.hpp"
#include "core/numbers.hpp"

namespace orandelum {

void Console::PrintNumber(float value, bool line_end) {
  PrintText(NumberText(value), line_end);
}

double Console::ParseNumber(std::string_view text) {
  return ReadNumber(text);
}

}  // namespace orandelum
