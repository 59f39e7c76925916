#pragma once
// The colours of every screen, by the role a text plays. Codes are the sixteen text colours:
// 0 black, 1 blue, 4 red, 5 magenta, 7 light grey, 8 dark grey, 9 to 15 the bright ones.

namespace orandelum {

// Titles, their rules and the banner of the start and closing screens.
inline constexpr int kTitleColor = 4;
// Menu items and the body of a page.
inline constexpr int kContentColor = 0;
// Notes set apart from the body of a page.
inline constexpr int kNoteColor = 5;
// Key help: the hint line, the calculators' key help, the start screen's prompt.
inline constexpr int kHintColor = 1;
// The background of every screen.
inline constexpr int kBackgroundColor = 7;
// The frame of the start screen.
inline constexpr int kFrameColor = 8;
// The start screen's clock cycles through the bright colours from blue to white.
inline constexpr int kFirstClockColor = 9;
inline constexpr int kLastClockColor = 15;

}  // namespace orandelum
