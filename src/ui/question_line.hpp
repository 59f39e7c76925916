#pragma once
// The question at row 10 that ends both calculators: its text in black, its key help in blue.

#include <initializer_list>
#include <string_view>

#include "console/console.hpp"

namespace orandelum {

// Writes the question line and reads keys until one of `answers` comes; any other key writes the
// question line again in place, leaving the rest of the screen as it is. Returns the answer.
int AskQuestion(Console& console, std::string_view question, std::string_view key_help,
                std::initializer_list<int> answers);

}  // namespace orandelum
