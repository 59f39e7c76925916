#pragma once
// The character set of the user's locale, read once at start.

#include "core/charset.hpp"

namespace orandelum {

// The set that the locale's LC_CTYPE names (LC_ALL, LC_CTYPE, LANG), through its codeset. The
// program's own locale is left as the C locale.
HostCharset ReadHostCharset();

}  // namespace orandelum
