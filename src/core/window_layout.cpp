#include "core/window_layout.hpp"

#include <algorithm>

#include "core/cp866.hpp"
#include "core/screen_model.hpp"

namespace orandelum {

using namespace literals;

AreaPlacement PlaceArea(int rows, int columns) {
  AreaPlacement p;
  p.fits = rows >= kMinRows && columns >= kMinColumns;
  p.row_offset = std::max(0, (rows - kRows) / 2);
  p.column_offset = std::max(0, (columns - kColumns) / 2);
  if (!p.fits) p = AreaPlacement{false, 0, 0};
  return p;
}

std::vector<NoticeLine> SizeNotice(int rows, int columns) {
  if (rows <= 0 || columns <= 0) return {};
  const std::string size_now = std::to_string(columns) + "x" + std::to_string(rows) + ".";
  const std::string needed = std::to_string(kMinColumns) + "x" + std::to_string(kMinRows) + ",";
  // The literals are bound to views before strings are made of them, which clang 14 needs.
  constexpr std::string_view kWindow = "Окно"_cp;
  constexpr std::string_view kSmall = "мало:"_cp;
  constexpr std::string_view kNeeded = "нужно"_cp;
  constexpr std::string_view kNow = "сейчас"_cp;
  const std::string words[] = {std::string(kWindow), std::string(kSmall),
                               std::string(kNeeded), needed,
                               std::string(kNow),    size_now};
  const auto width = static_cast<std::size_t>(columns);
  std::vector<std::string> lines;
  std::string line;
  for (std::string word : words) {
    if (!line.empty() && line.size() + 1 + word.size() <= width) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    while (word.size() > width) {
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  if (lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));

  std::vector<NoticeLine> notice;
  const int first = (rows - static_cast<int>(lines.size())) / 2 + 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int length = static_cast<int>(lines[i].size());
    notice.push_back(NoticeLine{first + static_cast<int>(i), (columns - length) / 2 + 1, lines[i]});
  }
  return notice;
}

}  // namespace orandelum
