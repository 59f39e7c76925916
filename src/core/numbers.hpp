#pragma once
// The program's numeric print format and the reading of a number at the start of a text. Pure
// functions, no console.

#include <string>
#include <string_view>

namespace orandelum {

// The text that PrintNumber writes for `value`: the sign place (a blank, or "-" for a negative
// value), up to 7 significant digits in plain or exponent form, and one trailing blank.
// 2001 gives " 2001 ", 0.1 gives " .1 ", -5 gives "-5 ", 12345678 gives " 1.234568E+07 ".
std::string NumberText(float value);

// The number at the start of `text`, 0 when there is none. Blanks, tabs, line feeds and carriage
// returns are skipped anywhere in a decimal number; "&H1F" is hexadecimal, "&O17" and "&17"
// octal. A number beyond the range of double gives plus or minus infinity.
double ReadNumber(std::string_view text);

}  // namespace orandelum
