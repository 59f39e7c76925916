#pragma once
// Writing whole texts into a bare screen model, for tests that build a screen without a console:
// the same steps the console takes (the room check, the characters, the line end), without its
// pacing to frames.

#include <cstdint>
#include <string_view>

#include "core/screen_model.hpp"

namespace orandelum {

// Writes the characters one by one at the cursor, without the room check.
inline void PutChars(ScreenModel& model, std::string_view text) {
  for (const char c : text) model.PutChar(static_cast<std::uint8_t>(c));
}

// Writes a text with the full rules (the room check first, then the characters), then ends the
// line if asked.
inline void PrintText(ScreenModel& model, std::string_view text, bool line_end) {
  model.FitText(text.size());
  PutChars(model, text);
  if (line_end) model.EndLine();
}

}  // namespace orandelum
