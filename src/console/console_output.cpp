// The console's writing of text into the screen model, paced to frames.

#include "console/console.hpp"

namespace orandelum {

void Console::WriteChars(std::string_view text) {
  for (const char c : text) {
    if (shown_since_clear_ && model_.NextPutOverprints()) {
      backend_.PaceFrame(model_);
      model_.ClearPrintedMarks();
    }
    model_.PutChar(static_cast<std::uint8_t>(c));
  }
}

void Console::PrintText(std::string_view text, bool line_end) {
  model_.FitText(text.size());
  WriteChars(text);
  if (line_end) model_.EndLine();
}

}  // namespace orandelum
