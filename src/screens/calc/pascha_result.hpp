#pragma once
// What the Pascha screen makes of a typed year, and the words of its result line: pure functions
// that the screen and the command line share.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screens/calc/pascha_date.hpp"

namespace orandelum {

struct PaschaYear {
  float value = 0.0F;     // the typed value, printed back in the result line
  std::int32_t year = 0;  // the whole year the date is computed for
};

// The longest year text the screen accepts.
inline constexpr std::size_t kLongestYearText = 4;

// The year of a typed text (code page 866), or nothing when the screen refuses it: a text longer
// than 4 characters, a value of 0 (which covers an empty text and one that does not begin with a
// number), a value beyond single precision, or a year whose rounding does not fit 32 bits.
std::optional<PaschaYear> ReadPaschaYear(std::string_view text);

// The five pieces of the result line in the order they are printed, in code page 866: " В", the
// year value in the print format of numbers, "году православная ПАСХА празднуется", the day in
// the same format, and the month word.
std::array<std::string, 5> PaschaResultPieces(float year_value, PaschaDay date);

// The whole result line, its pieces joined: " В 2001 году православная ПАСХА празднуется 15
// апреля".
std::string PaschaResultLine(float year_value, PaschaDay date);

}  // namespace orandelum
