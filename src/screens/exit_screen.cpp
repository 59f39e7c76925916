#include "screens/exit_screen.hpp"

#include "console/cp866.hpp"

namespace orandelum {

using namespace literals;

void ExitScreen(Console& console) {
  console.ClearScreen();
  console.SetColor(4);
  console.Locate(2, 11);
  console.PrintText("Tarnveld (R) Orandelum 1.03 "_cp, false);
  console.SetColor(0);
  console.PrintText("Copyright (C) 2001 Tarnveld Corp."_cp, true);
  console.SetColor(0);
  console.Locate(5, 31);
  console.PrintText("All rights reserved."_cp, true);
  console.Terminate();
}

}  // namespace orandelum
