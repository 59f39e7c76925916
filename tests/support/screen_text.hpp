#pragma once
// Reading a text at a row and column of a screen, the same way for the in-memory console's
// model and for a terminal emulator that a program's output reached.

#include <string_view>

#include "core/screen_model.hpp"
#include "support/pty_terminal.hpp"

namespace orandelum {

// Expects the code page 866 `text` at row, column: every cell of it in foreground `fg` on
// background `bg`. A terminal shows no foreground for a blank, so there a blank's foreground is
// not checked; the model holds it and it is.
void ExpectText(const ScreenModel& screen, int row, int column, std::string_view text, int fg,
                int bg = 7);
void ExpectText(const testing::Emulator& screen, int row, int column, std::string_view text, int fg,
                int bg = 7);
void ExpectText(const testing::PtyTerminal& terminal, int row, int column, std::string_view text,
                int fg, int bg = 7);

}  // namespace orandelum
