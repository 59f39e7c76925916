#include "screens/exit/exit_screen.hpp"

#include "core/cp866.hpp"
#include "ui/palette.hpp"

namespace orandelum {

using namespace literals;

void ExitScreen(Console& console) {
  // Cleared in the text's colour: once the program has ended, a cursor on the blank rows takes
  // that colour, not the banner's.
  console.SetColor(kContentColor);
  console.ClearScreen();
  console.SetColor(kTitleColor);
  console.Locate(2, 11);
  console.PrintText("Tarnveld (R) Orandelum 1.03 "_cp, false);
  console.SetColor(kContentColor);
  console.PrintText("Copyright (C) 2001 Tarnveld Corp."_cp, true);
  console.SetColor(kContentColor);
  console.Locate(5, 31);
  console.PrintText("All rights reserved."_cp, true);
  console.Terminate();
}

}  // namespace orandelum
