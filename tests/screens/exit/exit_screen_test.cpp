#include "screens/exit/exit_screen.hpp"

#include <gtest/gtest.h>

#include "support/memory_backend.hpp"

namespace orandelum {
namespace {

TEST(ExitScreen, LeavesBannerNoticeAndRightsOnAClearedScreen) {
  MemoryBackend backend;
  Console console(backend);
  console.SetColor(8, 7);
  console.ClearScreen();
  console.Locate(10, 10);
  console.PrintText("leftover", true);
  // A tone still sounds when the closing screen comes; the process ends in silence.
  backend.speaker.Tone(440, 100.0F);
  ASSERT_TRUE(backend.speaker.sounding);
  EXPECT_THROW(ExitScreen(console), ProgramEnded);

  const ScreenModel& m = backend.last_presented;
  EXPECT_EQ(m.RowText(2), std::string(10, ' ') + "Tarnveld (R) Orandelum 1.03 " +
                              "Copyright (C) 2001 Tarnveld Corp." + std::string(9, ' '));
  for (int c = 11; c <= 38; ++c) EXPECT_EQ(m.At(2, c).fg, 4) << c;
  for (int c = 39; c <= 71; ++c) EXPECT_EQ(m.At(2, c).fg, 0) << c;
  EXPECT_EQ(m.RowText(5), std::string(30, ' ') + "All rights reserved." + std::string(30, ' '));
  for (int c = 31; c <= 50; ++c) EXPECT_EQ(m.At(5, c).fg, 0) << c;
  for (int r = 1; r <= kRows; ++r) {
    if (r != 2 && r != 5) {
      EXPECT_EQ(m.RowText(r), std::string(80, ' ')) << r;
    }
  }
  for (int r = 1; r <= kRows; ++r) EXPECT_EQ(m.At(r, 80).bg, 7) << r;
  EXPECT_EQ(m.Row(), 6);
  EXPECT_EQ(m.Column(), 1);
  EXPECT_TRUE(m.CursorVisible());
  EXPECT_EQ(backend.speaker.silences, 1);
  EXPECT_FALSE(backend.sounding_at_end);
}

}  // namespace
}  // namespace orandelum
