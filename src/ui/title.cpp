#include "ui/title.hpp"

namespace orandelum {

void DrawTitle(Console& console, std::string_view title, int column, std::string_view rule) {
  console.Locate(2, column);
  console.PrintText(title, true);
  console.Locate(3, column);
  console.PrintText(rule, true);
}

}  // namespace orandelum
