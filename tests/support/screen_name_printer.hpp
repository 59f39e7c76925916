#pragma once
// Test messages name a screen by its name, not by its number.

#include <ostream>

#include "core/screen_name.hpp"

namespace orandelum {

inline std::ostream& operator<<(std::ostream& os, ScreenName s) {
  return os << NameOf(s);
}

}  // namespace orandelum
