#pragma once
// The question at row 10 that ends both calculators: its text in black, its key help in blue.

#include <initializer_list>
#include <optional>
#include <string_view>

#include "console/console.hpp"
#include "core/screen_name.hpp"

namespace orandelum {

// Writes the question line and reads keys until an answer comes: Y or y to go on (nothing is
// returned, and the calculator asks again on a cleared screen), one of `back_keys` for the contents
// menu, Q or q for the exit screen. Any other key writes the question line again in place, leaving
// the rest of the screen as it is.
std::optional<ScreenName> AskToGoOn(Console& console, std::string_view question,
                                    std::string_view key_help,
                                    std::initializer_list<int> back_keys);

}  // namespace orandelum
