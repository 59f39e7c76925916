#include "console/console.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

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
  // Nothing to wait for: the keys are not even looked at, and a Ctrl+C waiting is a key as ever.
  backend.PushChar(3);
  console.Tone(880, 18.2F);
  EXPECT_TRUE(backend.awaits.empty());
  EXPECT_EQ(console.ReadKey(), 3);
}

TEST(Console, ToneAfterAnEarlierOneWaitsForItAndLeavesTheKeysTypedMeanwhile) {
  using namespace std::chrono_literals;
  MemoryBackend backend;
  Console console(backend);
  console.Locate(10, 1);
  console.PrintText("question", false);
  // Keys that break nothing, among them other Ctrl keys and a key without a character.
  backend.PushChar('n');
  backend.PushChar(26);  // Ctrl+Z
  backend.PushExtended(scan::kF1);
  backend.PushChar('q');
  backend.speaker.wait_before_next = 3600s;
  console.Tone(880, 18.2F);
  // The screen was shown before the wait, which lasted until the tone began.
  EXPECT_EQ(backend.last_presented.RowText(10).substr(0, 8), "question");
  EXPECT_EQ(backend.awaits, (std::vector<std::chrono::nanoseconds>{3600s}));
  EXPECT_EQ(backend.speaker.UntilBegins(), 0ns);
  EXPECT_EQ(backend.speaker.withdrawn, 0);
  // The keys wait for the screens that follow, in the order typed.
  EXPECT_EQ(console.ReadKey(), 'n');
  EXPECT_EQ(console.ReadKey(), 26);
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), 'q');
}

struct ToneBreakCase {
  const char* name;
  Key key;
  bool behind_other_keys;
  friend void PrintTo(const ToneBreakCase& c, std::ostream* os) { *os << c.name; }
};

class ToneBreak : public ::testing::TestWithParam<ToneBreakCase> {};

TEST_P(ToneBreak, DuringTheWaitForAnEarlierToneEndsTheProgramAsAtALinePrompt) {
  using namespace std::chrono_literals;
  MemoryBackend backend;
  Console console(backend);
  console.SetColor(0, 7);
  console.ClearScreen();
  console.Locate(8, 1);
  if (GetParam().behind_other_keys) backend.PushText("y440");
  backend.Push(GetParam().key);
  backend.PushText("1\r");
  int drops = 0;
  backend.on_drop = [&drops](MemoryBackend& b) {
    ++drops;
    b.PushText(drops == 1 ? "during the message" : "k");
  };
  backend.speaker.wait_before_next = 20s;
  try {
    console.Tone(880, 18.2F);
    FAIL() << "Tone returned";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.status, 0);
  }
  // The tone that had not begun was taken back, and the end silenced the one that sounded.
  EXPECT_EQ(backend.speaker.withdrawn, 1);
  EXPECT_EQ(backend.speaker.silences, 1);
  EXPECT_FALSE(backend.sounding_at_end);
  // Every key typed before the message and while it was written was dropped; one more ended it.
  EXPECT_EQ(drops, 2);
  EXPECT_EQ(backend.dropped.size(), (GetParam().behind_other_keys ? 4U : 0U) + 1U + 2U + 18U);
  EXPECT_EQ(backend.PendingKeys(), 0U);
  const ScreenModel& shown = backend.last_presented;
  EXPECT_EQ(shown.RowText(8).substr(0, 8), "*Break* ");
  EXPECT_EQ(shown.RowText(9).substr(0, 32), "Hit any key to return to system ");
  EXPECT_EQ(shown.Row(), 9);
  EXPECT_EQ(shown.Column(), 32);
  EXPECT_TRUE(shown.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, ToneBreak,
                         ::testing::Values(ToneBreakCase{"CtrlC", CharKey(3), false},
                                           ToneBreakCase{"CtrlBreak", ExtendedKey(scan::kBreak),
                                                         false},
                                           ToneBreakCase{"CtrlCBehindOtherKeys", CharKey(3), true}),
                         [](const ::testing::TestParamInfo<ToneBreakCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace orandelum
