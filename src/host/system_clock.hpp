#pragma once
// The system's wall clock, read as local time.

#include "core/clock_text.hpp"

namespace orandelum {

// The system clock's local time.
LocalTime SystemLocalTime();

}  // namespace orandelum
