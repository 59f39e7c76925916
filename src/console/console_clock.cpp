// The console's date and time texts, from the backend's local time.

#include "console/console.hpp"
#include "core/clock_text.hpp"

namespace orandelum {

std::string Console::DateText() {
  return orandelum::DateText(backend_.Now());
}

std::string Console::TimeText() {
  return orandelum::TimeText(backend_.Now());
}

}  // namespace orandelum
