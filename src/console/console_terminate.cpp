// The end of the program: the screen left as it is, the cursor shown.

#include <cstdlib>

#include "console/console.hpp"

namespace orandelum {

void Console::Terminate() {
  backend_.GetSpeaker().Silence();
  model_.SetCursorVisible(true);
  model_.SetCursorShape(CursorShape::kUnderline);
  backend_.End(model_, 0);
  std::abort();  // End never returns
}

}  // namespace orandelum
