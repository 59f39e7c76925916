#pragma once
// The character set of the user's locale, read once at start.

#include "core/charset.hpp"

namespace orandelum {

// The set of the locale that chooses LC_CTYPE (LC_ALL, LC_CTYPE, LANG): the codeset its name
// states ("ru_RU.KOI8-R"), or else the codeset of the locale itself. The program's own locale is
// left as the C locale.
HostCharset ReadHostCharset();

}  // namespace orandelum
