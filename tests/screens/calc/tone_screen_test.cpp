#include "screens/calc/tone_screen.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/speaker.hpp"
#include "screens/calc/calc_fixture.hpp"
#include "support/screen_name_printer.hpp"

namespace orandelum {
namespace {

using namespace literals;

constexpr std::string_view kTitle = "Генератор звуков"_cp;
const std::string kTitleRow = std::string(31, ' ') + std::string(kTitle);
constexpr std::string_view kFrequencyPromptText =
    " Введите частоту звука в герцах (от 37 до 32767) "_cp;
const std::string kFrequencyPrompt(kFrequencyPromptText);
constexpr std::string_view kDurationPromptText =
    " Введите продолжительность звука в секундах (от 1 до 3600) "_cp;
const std::string kDurationPrompt(kDurationPromptText);
constexpr std::string_view kQuestionRowText =
    " Будем еще генерировать звуки? [y - да, n - нет, q - выход]"_cp;
const std::string kQuestionRow(kQuestionRowText);

std::string WithoutTrailingBlank(const std::string& s) {
  return s.substr(0, s.size() - 1);
}

struct ToneScreenTest : CalcFixture {
  // Runs the screen on fresh keys: each line typed with Enter, then `after`.
  ScreenName Run(const std::vector<std::string>& lines, std::string_view after) {
    for (const std::string& l : lines) TypeLine(l);
    backend.PushText(after);
    return ToneScreen(console);
  }
};

TEST_F(ToneScreenTest, DrawsPromptsQuestionAndStartsTheTone) {
  EXPECT_EQ(Run({"440", "1"}, "n"), ScreenName::MainMenu);
  ASSERT_EQ(backend.speaker.calls.size(), 1U);
  EXPECT_EQ(backend.speaker.calls[0].frequency, 440);
  EXPECT_EQ(backend.speaker.calls[0].ticks, 18.2F);
  const ScreenModel& m = backend.waits.back();
  EXPECT_EQ(Trimmed(m, 2), kTitleRow);
  EXPECT_EQ(Trimmed(m, 3), std::string(31, ' ') + std::string(16, '-'));
  EXPECT_EQ(Trimmed(m, 5), kFrequencyPrompt + "440");
  EXPECT_EQ(Trimmed(m, 7), kDurationPrompt + "1");
  EXPECT_EQ(Trimmed(m, 10), kQuestionRow);
  EXPECT_TRUE(RowsBlank(m, 1, 1));
  EXPECT_TRUE(RowsBlank(m, 4, 4));
  EXPECT_TRUE(RowsBlank(m, 6, 6));
  EXPECT_TRUE(RowsBlank(m, 8, 9));
  EXPECT_TRUE(RowsBlank(m, 11, 25));
  ExpectColor(m, 2, 32, 16, 4);
  ExpectColor(m, 3, 32, 16, 4);
  ExpectColor(m, 5, 1, 52, 0);
  ExpectColor(m, 7, 1, 60, 0);
  ExpectColor(m, 10, 1, 31, 0);
  ExpectColor(m, 10, 32, 28, 1);
  ExpectGreyBackground(m);
  EXPECT_EQ(m.Row(), 11);
  EXPECT_EQ(m.Column(), 1);
}

TEST_F(ToneScreenTest, SoundIsPreparedOnceBeforeTheFrequencyIsTyped) {
  // Waiting for the first key of the frequency, sound has been asked to get ready.
  EXPECT_THROW(Run({}, ""), ScriptExhausted);
  EXPECT_EQ(backend.speaker.prepares, 1);
  EXPECT_TRUE(backend.speaker.calls.empty());
  EXPECT_EQ(Trimmed(backend.waits.back(), 5), WithoutTrailingBlank(kFrequencyPrompt));
}

TEST(ToneScreen, FrequencyIsRoundedHalfToEvenAndSecondsBecomeTicks) {
  // A clock tick is 1/18.2 s: a second is 18.2 ticks, an hour 65520.
  struct Case {
    std::string frequency;
    std::string seconds;
    int expected_frequency;
    float expected_ticks;
    double expected_seconds;  // of the tone the speaker is asked for
  };
  const Case cases[] = {
      {"37", "1", 37, 18.2F, 1.0},          {"32767", "3600", 32767, 65520.0F, 3600.0},
      {"32766.5", "1", 32766, 18.2F, 1.0},  {"37.5", "1", 38, 18.2F, 1.0},
      {"38.5", "2", 38, 36.4F, 2.0},        {"0000000440", "1.5", 440, 27.3F, 1.5},
      {"4.4e2", "&H10", 440, 291.2F, 16.0},
  };
  for (const Case& c : cases) {
    MemoryBackend b;
    Console con(b);
    for (const std::string& l : {c.frequency, c.seconds}) {
      b.PushText(l);
      b.PushChar(13);
    }
    b.PushChar('q');
    EXPECT_EQ(ToneScreen(con), ScreenName::ExitScreen);
    ASSERT_EQ(b.speaker.calls.size(), 1U) << c.frequency;
    EXPECT_EQ(b.speaker.calls[0].frequency, c.expected_frequency) << c.frequency;
    EXPECT_FLOAT_EQ(b.speaker.calls[0].ticks, c.expected_ticks) << c.frequency << " " << c.seconds;
    EXPECT_NEAR(std::chrono::duration<double>(TicksToDuration(b.speaker.calls[0].ticks)).count(),
                c.expected_seconds, 1e-3)
        << c.seconds;
  }
}

TEST(ToneScreen, RefusedFrequencyStartsTheScreenAgain) {
  for (const std::string refused : {"36.9", "0", "abc", "", "32767.5", "-440", "9e99"}) {
    MemoryBackend b;
    Console con(b);
    b.PushText(refused);
    b.PushChar(13);
    b.PushText("440\r1\rn");
    EXPECT_EQ(ToneScreen(con), ScreenName::MainMenu) << refused;
    ASSERT_EQ(b.speaker.calls.size(), 1U) << refused;
    EXPECT_EQ(b.speaker.calls[0].frequency, 440);
    const ScreenModel& again = b.waits[refused.size() + 1];
    EXPECT_EQ(Trimmed(again, 2), kTitleRow);
    EXPECT_EQ(Trimmed(again, 5), WithoutTrailingBlank(kFrequencyPrompt)) << refused;
    EXPECT_TRUE(RowsBlank(again, 6, 25)) << refused;
  }
}

TEST(ToneScreen, RefusedDurationShowsTheFrequencyAndAsksForTheDurationAgain) {
  struct Case {
    std::string frequency;
    std::string duration;
    std::string echoed;
  };
  const Case cases[] = {
      {"440", "0.5", "440"}, {"1e3", "0.5", "1000"},     {"440.0", "0", "440"},
      {"440", "abc", "440"}, {"37.5", "3600.5", "37.5"}, {"440", "9e99", "440"},
      {"440", "", "440"},
  };
  for (const Case& c : cases) {
    MemoryBackend b;
    Console con(b);
    for (const std::string& l : {c.frequency, c.duration, std::string("1")}) {
      b.PushText(l);
      b.PushChar(13);
    }
    b.PushChar('n');
    EXPECT_EQ(ToneScreen(con), ScreenName::MainMenu);
    // The wait for the first key of the second duration.
    const ScreenModel& echo = b.waits[c.frequency.size() + c.duration.size() + 2];
    EXPECT_EQ(Trimmed(echo, 2), kTitleRow);
    // The prompt text, its last blank included, then the number and a blank.
    EXPECT_EQ(echo.RowText(5).substr(0, kFrequencyPrompt.size() + c.echoed.size() + 2),
              kFrequencyPrompt + c.echoed + "  ")
        << c.frequency << " " << c.duration;
    ExpectColor(echo, 5, 1, static_cast<int>(kFrequencyPrompt.size() + c.echoed.size()), 0);
    EXPECT_TRUE(RowsBlank(echo, 6, 6));
    EXPECT_EQ(Trimmed(echo, 7), WithoutTrailingBlank(kDurationPrompt));
    EXPECT_TRUE(RowsBlank(echo, 8, 25));
    // The frequency is not asked again; the tone sounds once, for the accepted duration.
    ASSERT_EQ(b.speaker.calls.size(), 1U);
    EXPECT_EQ(b.speaker.calls[0].ticks, 18.2F);
    EXPECT_EQ(Trimmed(b.waits.back(), 5), kFrequencyPrompt + c.echoed);
    EXPECT_EQ(Trimmed(b.waits.back(), 7), kDurationPrompt + "1");
  }
}

TEST_F(ToneScreenTest, EscNAndQAtThePromptsDoNotLeave) {
  // Esc erases the line; n and q are characters of the answer, whose value 0 is refused. (Split
  // literals keep the digits out of the escape.)
  // NOLINTBEGIN(bugprone-suspicious-missing-comma)
  EXPECT_EQ(Run({"\x1bn", "q",
                 "\x1b"
                 "440",
                 "Nq",
                 "\x1b"
                 "2"},
                "n"),
            ScreenName::MainMenu);
  // NOLINTEND(bugprone-suspicious-missing-comma)
  ASSERT_EQ(backend.speaker.calls.size(), 1U);
  EXPECT_EQ(backend.speaker.calls[0].frequency, 440);
  EXPECT_FLOAT_EQ(backend.speaker.calls[0].ticks, 36.4F);
}

}  // namespace
}  // namespace orandelum
