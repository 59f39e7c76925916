#pragma once
// The character set of the command line's text: every text the program prints there is held in
// code page 866 and goes out through ToOutputText, in the character set of the user's locale;
// every argument it echoes or reads comes in through FromArgumentText.

#include <string>
#include <string_view>

namespace orandelum {

// The character set of the locale (LC_CTYPE from the environment), as the C library names it:
// "UTF-8", "KOI8-R", "ANSI_X3.4-1968" for the C locale. Read once.
const std::string& LocaleCodeset();

// A text of code page 866 in the locale's character set. Never a byte below 32 nor 127: code
// page 866's glyphs for those codes (and its box-drawing characters) are converted as every other
// character is, and a character that the set lacks becomes '?'. UTF-8 and ASCII locales get UTF-8.
std::string ToOutputText(std::string_view cp866);

// The same for a named character set.
std::string ToCharset(std::string_view cp866, const std::string& codeset);

// An argument in the locale's character set as code page 866 text: a character that code page
// 866 lacks, a control character and a byte that is not valid in the set become '?'.
std::string FromArgumentText(std::string_view text);

// The same from a named character set.
std::string FromCharset(std::string_view text, const std::string& codeset);

}  // namespace orandelum
