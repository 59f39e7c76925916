#include "screens/calc/tone_screen.hpp"

#include <string_view>

#include "console/line_input.hpp"
#include "console/speaker.hpp"
#include "core/cp866.hpp"
#include "screens/calc/typed_value.hpp"
#include "ui/palette.hpp"
#include "ui/question_line.hpp"
#include "ui/title.hpp"

namespace orandelum {

namespace {

using namespace literals;

constexpr std::string_view kTitle = "Генератор звуков"_cp;
constexpr std::string_view kRule = "----------------"_cp;
constexpr int kTitleColumn = 32;
constexpr std::string_view kFrequencyPrompt =
    " Введите частоту звука в герцах (от 37 до 32767) "_cp;
// The frequency prompt without its last blank, which the number printed behind it brings.
constexpr std::string_view kFrequencyEcho = kFrequencyPrompt.substr(0, kFrequencyPrompt.size() - 1);
constexpr std::string_view kDurationPrompt =
    " Введите продолжительность звука в секундах (от 1 до 3600) "_cp;
constexpr std::string_view kQuestion = " Будем еще генерировать звуки? "_cp;
constexpr std::string_view kQuestionKeys = "[y - да, n - нет, q - выход]"_cp;
constexpr float kLowestFrequency = 37.0F;
constexpr float kHighestFrequency = 32767.0F;
constexpr float kShortestSeconds = 1.0F;
constexpr float kLongestSeconds = 3600.0F;

static_assert(kTitle.size() == 16 && kRule.size() == kTitle.size());
static_assert(kFrequencyPrompt.size() == 49 && kFrequencyEcho.size() == 48);
static_assert(kDurationPrompt.size() == 59);
static_assert(kQuestion.size() == 31 && kQuestionKeys.size() == 28);

void DrawHead(Console& console) {
  console.ClearScreen();
  console.SetColor(kTitleColor);
  DrawTitle(console, kTitle, kTitleColumn, kRule);
  console.SetColor(kContentColor);
  console.Locate(5);
}

// The typed value in single precision, when it lies within [lowest, highest].
std::optional<float> ReadInRange(Console& console, std::string_view prompt, float lowest,
                                 float highest) {
  const auto value = ToSingle(Console::ParseNumber(InputLine(console, prompt)));
  if (!value || *value < lowest || *value > highest) return std::nullopt;
  return value;
}

}  // namespace

ScreenName ToneScreen(Console& console) {
  // The sound device opens in the background while the frequency is typed.
  console.PrepareSound();
  for (;;) {
    DrawHead(console);
    const auto frequency =
        ReadInRange(console, kFrequencyPrompt, kLowestFrequency, kHighestFrequency);
    if (!frequency) continue;
    float seconds = 0.0F;
    for (;;) {
      console.Locate(7);
      const auto typed = ReadInRange(console, kDurationPrompt, kShortestSeconds, kLongestSeconds);
      if (typed) {
        seconds = *typed;
        break;
      }
      // A refused duration: the frequency stays and is shown where it was asked.
      DrawHead(console);
      console.PrintText(kFrequencyEcho, false);
      console.PrintNumber(*frequency, true);
    }
    const float ticks = seconds * kTicksPerSecond;
    console.Tone(static_cast<int>(RoundHalfEven(*frequency)), ticks);

    // N or n leads back to the contents menu; Y or y: a new tone on a cleared screen.
    if (const auto next = AskToGoOn(console, kQuestion, kQuestionKeys, {'N', 'n'})) return *next;
  }
}

}  // namespace orandelum
