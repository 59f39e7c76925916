#include "console/console.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_backend.hpp"

namespace orandelum {
namespace {

TEST(Console, ReadKeyGivesZeroOnceForAKeyWithoutCharacter) {
  MemoryBackend backend;
  Console console(backend);
  backend.PushExtended(scan::kPageDown);  // scan code 81 is the code of 'Q'
  backend.PushChar('q');
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), 'q');
  EXPECT_THROW(console.ReadKey(), ScriptExhausted);
}

TEST(Console, PollKeyGivesOneOrTwoCharactersOrNothing) {
  MemoryBackend backend;
  Console console(backend);
  EXPECT_EQ(console.PollKey(), "");
  backend.PushExtended(scan::kF1);
  backend.PushChar('q');
  backend.Push(Key{0, scan::kBreak});
  EXPECT_EQ(console.PollKey(), std::string("\0\x3B", 2));
  EXPECT_EQ(console.PollKey(), "q");
  EXPECT_EQ(console.PollKey(), std::string("\0\0", 2));
  EXPECT_EQ(console.PollKey(), "");
}

TEST(Console, DateAndTimeComeFromTheBackendClock) {
  MemoryBackend backend;
  backend.SetTime({2001, 12, 20, 10, 15, 30, 500'000'000});
  Console console(backend);
  EXPECT_EQ(console.DateText(), "12-20-2001");
  EXPECT_EQ(console.TimeText(), "10:15:31");
}

TEST(Console, TerminateSilencesShowsCursorAndLeavesScreen) {
  MemoryBackend backend;
  Console console(backend);
  console.SetColor(0, 7);
  console.ClearScreen();
  console.Locate(5, 31);
  console.PrintText("All rights reserved.", true);
  try {
    console.Terminate();
    FAIL() << "Terminate returned";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(backend.speaker.silences, 1);
  const ScreenModel& shown = backend.last_presented;
  EXPECT_TRUE(shown.CursorVisible());
  EXPECT_EQ(shown.Row(), 6);
  EXPECT_EQ(shown.Column(), 1);
  EXPECT_EQ(shown.RowText(5).substr(30, 20), "All rights reserved.");
}

TEST(Console, OverwritingAPrintedCellPacesOnceTheScreenHasBeenShown) {
  MemoryBackend backend;
  Console console(backend);
  const auto print_clock = [&](const char* time) {
    console.Locate(16, 37);
    console.PrintText(time, true);
  };
  // A screen drawn afresh is not paced before it has been shown once: its first frame is whole.
  console.ClearScreen();
  print_clock("12:00:00");
  print_clock("12:00:01");
  EXPECT_EQ(backend.pace_count, 0);
  // Once polled (shown), the same cells again mark one frame boundary each time.
  EXPECT_EQ(console.PollKey(), "");
  print_clock("12:00:02");
  EXPECT_EQ(backend.pace_count, 1);
  print_clock("12:00:03");
  EXPECT_EQ(backend.pace_count, 2);
  // Cells merely cleared are not "printed": a redraw after a clear is one frame.
  console.ClearScreen();
  print_clock("12:00:04");
  EXPECT_EQ(backend.pace_count, 2);
  // After a key wait, the first print on a cell printed before it does not pace either.
  backend.PushChar('x');
  console.ReadKey();
  print_clock("12:00:05");
  EXPECT_EQ(backend.pace_count, 2);
  print_clock("12:00:06");
  EXPECT_EQ(backend.pace_count, 3);
}

TEST(Console, ToneShowsTheScreenAsItStandsBeforeItSounds) {
  // A tone may first wait for the one before it to end: what has been drawn is shown by then,
  // though no key has been waited for.
  MemoryBackend backend;
  Console console(backend);
  console.Locate(10, 5);
  console.PrintText("drawn before the tone", false);
  std::string shown_when_asked;
  backend.speaker.on_tone = [&] {
    shown_when_asked = backend.last_presented.RowText(10).substr(4, 21);
  };
  console.Tone(440, 18.2F);
  EXPECT_EQ(shown_when_asked, "drawn before the tone");
  ASSERT_EQ(backend.speaker.calls.size(), 1U);
  EXPECT_EQ(backend.speaker.calls[0].frequency, 440);
  EXPECT_FLOAT_EQ(backend.speaker.calls[0].ticks, 18.2F);
}

}  // namespace
}  // namespace orandelum
