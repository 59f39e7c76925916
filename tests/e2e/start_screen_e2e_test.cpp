// The start screen on a pseudo-terminal read by a terminal emulator, with the wall clock fixed
// through libfaketime.

#include <gtest/gtest.h>

#include <string>

#include "core/cp866.hpp"
#include "core/screen_model.hpp"
#include "support/pty_terminal.hpp"

namespace orandelum {
namespace {

using namespace literals;
using testing::PtyOptions;
using testing::PtyTerminal;

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Seconds since midnight of an "hh:mm:ss" text, or -1 when the text has another form.
int SecondsOf(const std::string& t) {
  if (t.size() != 8 || t[2] != ':' || t[5] != ':') return -1;
  for (const int i : {0, 1, 3, 4, 6, 7}) {
    if (t[i] < '0' || t[i] > '9') return -1;
  }
  return ((t[0] - '0') * 10 + (t[1] - '0')) * 3600 + ((t[3] - '0') * 10 + (t[4] - '0')) * 60 +
         (t[6] - '0') * 10 + (t[7] - '0');
}

// The colour of the clock when all its eight cells show a time in one of the colours 9 to 15,
// else -1 (the clock is between two prints, or not drawn yet).
int ClockColor(const PtyTerminal& t) {
  if (SecondsOf(t.TextAt(16, 37, 8)) < 0) return -1;
  const int fg = t.CellAt(16, 37).fg;
  if (fg < 9 || fg > 15) return -1;
  for (int c = 38; c <= 44; ++c) {
    if (t.CellAt(16, c).fg != fg) return -1;
  }
  return fg;
}

bool StartScreenDrawn(const PtyTerminal& t) {
  return testing::StartScreenShown(t) && t.TextAt(20, 60, 18) == "Нажмите any key..." &&
         ClockColor(t) >= 0;
}

void Put(ScreenModel& m, int row, int column, std::string_view cp866, int fg) {
  for (const char c : cp866)
    m.Set(row, column++, Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(fg), 7});
}

TEST(StartScreenOnTerminal, ShowsTheFramedScreenTheDateAndTheRunningClock) {
  PtyOptions options;
  options.faketime = "2024-05-20 12:34:56";
  PtyTerminal term(options);
  ASSERT_TRUE(term.WaitUntil(StartScreenDrawn)) << term.ScreenText();

  // The rows as the user reads them.
  const std::string top =
      "  ┌" + Repeat("─", 23) + " Tarnveld (R) Orandelum 1.03 " + Repeat("─", 22) + "┐  ";
  const std::string side = "  │" + std::string(74, ' ') + "│  ";
  const std::string bottom = "  └" + Repeat("─", 74) + "┘  ";
  EXPECT_EQ(term.RowText(1), std::string(80, ' '));
  EXPECT_EQ(term.RowText(2), top);
  EXPECT_EQ(term.RowText(3), side);
  EXPECT_EQ(term.RowText(21), bottom);
  EXPECT_EQ(term.TextAt(5, 23, 38), "Здравствуйте, дорогие братья и сестры!");
  EXPECT_EQ(term.TextAt(8, 5, 72),
            "Эта программа содержит полезную для православного христианина информацию");
  EXPECT_EQ(term.TextAt(14, 28, 26), " Сегодня 20 мая 2024 года ");
  for (int r = 22; r <= 25; ++r) EXPECT_EQ(term.RowText(r), std::string(80, ' ')) << r;

  // The time is the faked one, running on from its start.
  const std::string shown = term.TextAt(16, 37, 8);
  const int seconds = SecondsOf(shown);
  const int start = 12 * 3600 + 34 * 60 + 56;
  EXPECT_GE(seconds, start) << shown;
  EXPECT_LE(seconds, start + 60) << shown;
  const int clock_color = ClockColor(term);

  // Every cell with its colours: dark grey frame, red banner, black texts, blue hint, all on
  // light grey, columns 79 and 80 blank.
  ScreenModel want;
  want.SetColor(8, 7);
  want.ClearScreen();
  Put(want, 2, 1, "  \xDA" + std::string(74, '\xC4') + "\xBF", 8);
  for (int r = 3; r <= 20; ++r) Put(want, r, 1, "  \xB3" + std::string(74, ' ') + "\xB3", 8);
  Put(want, 21, 1, "  \xC0" + std::string(74, '\xC4') + "\xD9", 8);
  Put(want, 2, 27, " Tarnveld (R) Orandelum 1.03 ", 4);
  Put(want, 5, 23, "Здравствуйте, дорогие братья и сестры!"_cp, 0);
  Put(want, 8, 5, "Эта программа содержит полезную для православного христианина информацию"_cp, 0);
  Put(want, 14, 29, "Сегодня 20 мая 2024 года"_cp, 0);
  Put(want, 16, 37, shown, clock_color);
  Put(want, 20, 60, "Нажмите any key..."_cp, 1);
  testing::ExpectScreenEquals(term, want);
  EXPECT_FALSE(term.CursorVisible());
}

TEST(StartScreenOnTerminal, TheKeyThatLeavesItOpensTheContentsMenuAndNothingElse) {
  PtyOptions options;
  options.faketime = "2024-05-20 12:34:56";
  PtyTerminal term(options);
  ASSERT_TRUE(term.WaitUntil(StartScreenDrawn)) << term.ScreenText();

  term.Send("3");  // on the contents menu, '3' would open the feasts page
  ASSERT_TRUE(term.WaitForText(2, 35, "Содержание:")) << term.ScreenText();
  // The menu waits for a key of its own: '1' opens the commandments menu from it, where the
  // feasts page would take '1' for a key it does not know.
  term.Send("1");
  ASSERT_TRUE(term.WaitForText(2, 36, "Заповеди:")) << term.ScreenText();

  term.Send("q");
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
}

}  // namespace
}  // namespace orandelum
