#pragma once
// A text that comes from outside the program (an argument, an environment variable) quoted for a
// message, so that a hostile or careless one can neither fill a screen nor reach the terminal as
// a control character.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/charset.hpp"

namespace orandelum {

// The most characters shown between the quotes.
inline constexpr std::size_t kLongestQuoted = 64;

// `text`, read in the host set `set`, between single quotes as code page 866 text. A control
// character (codes 0 to 31 and 127, and in UTF-8 the controls U+0080 to U+009F), a byte 0x80 to
// 0x9F of a set of single bytes (whatever character it is there, a terminal may take it for a
// control) and a byte that is no character of the set (a broken UTF-8 sequence) are shown byte
// by byte as "\x" and two upper-case hexadecimal digits (Esc as \x1B, CSI as \x9B); a
// character that code page 866 lacks as '?'. At
// most kLongestQuoted characters are shown; a longer text shows its first ones (a \x form is
// never cut in two) and "..." after the closing quote.
std::string QuotedText(std::string_view text, HostCharset set);

}  // namespace orandelum
