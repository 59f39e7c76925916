#pragma once
// The program's screens run on the in-memory console, to tell what the real terminal must show.

#include <cstdint>
#include <vector>

#include "core/screen_model.hpp"
#include "core/screen_name.hpp"

namespace orandelum::testing {

// What the screens show after `first` has read `keys`: they run from `first` on an in-memory
// console as the start screen leaves it (dark grey on light grey, cleared) until they wait for a
// key the script lacks or the program ends.
ScreenModel ScreensAfter(ScreenName first, const std::vector<std::uint8_t>& keys);

// The same from the contents menu.
inline ScreenModel MenuAfter(const std::vector<std::uint8_t>& keys) {
  return ScreensAfter(ScreenName::MainMenu, keys);
}

}  // namespace orandelum::testing
