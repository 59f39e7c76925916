#include "ui/hint_line.hpp"

#include "core/cp866.hpp"
#include "ui/palette.hpp"

namespace orandelum {

using namespace literals;

HintText HintOf(Hint hint) {
  switch (hint) {
    case Hint::kMain:
      return {"[цифра - выбор, q - выход]"_cp, 55};
    case Hint::kSubmenu:
      return {"[цифра - выбор, esc - возврат, q - выход]"_cp, 40};
    case Hint::kContinue:
      return {"[n - продолжение, esc - возврат, q - выход]"_cp, 37};
    case Hint::kPage:
      break;
  }
  return {"[esc - возврат, q - выход]"_cp, 55};
}

void HintLine(Console& console, Hint hint) {
  const HintText h = HintOf(hint);
  console.SetColor(kHintColor);
  console.Locate(23, h.column);
  console.PrintText(h.text, true);
}

}  // namespace orandelum
