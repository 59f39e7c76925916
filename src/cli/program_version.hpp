#pragma once

#include <string_view>

namespace orandelum {

// The program's version, as its start screen, --version and the calendar file show it.
std::string_view ProgramVersion();

}  // namespace orandelum
