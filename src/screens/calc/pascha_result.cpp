#include "screens/calc/pascha_result.hpp"

#include "core/cp866.hpp"
#include "core/numbers.hpp"
#include "screens/calc/typed_value.hpp"
#include "ui/month_names.hpp"

namespace orandelum {

namespace {

using namespace literals;

constexpr std::string_view kIn = " В"_cp;
constexpr std::string_view kCelebrated = "году православная ПАСХА празднуется"_cp;
constexpr std::string_view kOfApril = kMonthNames[3];
constexpr std::string_view kOfMay = kMonthNames[4];

}  // namespace

std::optional<PaschaYear> ReadPaschaYear(std::string_view text) {
  // The length is judged on the text, the value after it.
  if (text.size() > kLongestYearText) return std::nullopt;
  const auto value = ToSingle(ReadNumber(text));
  if (!value || *value == 0.0F) return std::nullopt;
  const auto year = RoundToInt32(*value);
  if (!year) return std::nullopt;
  return PaschaYear{*value, *year};
}

std::array<std::string, 5> PaschaResultPieces(float year_value, PaschaDay date) {
  return {std::string(kIn), NumberText(year_value), std::string(kCelebrated),
          NumberText(static_cast<float>(date.day)),
          std::string(date.month == PaschaMonth::kMay ? kOfMay : kOfApril)};
}

std::string PaschaResultLine(float year_value, PaschaDay date) {
  std::string line;
  for (const std::string& piece : PaschaResultPieces(year_value, date)) line += piece;
  return line;
}

}  // namespace orandelum
