// The question at row 10 that ends both calculators, in one table: the keys that answer it and
// where they lead, the keys it does not know (they leave the screen as it is), and y, which
// starts the calculator again as if it had just been opened.

#include "ui/question_line.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cp866.hpp"
#include "screens/calc/pascha_screen.hpp"
#include "screens/calc/tone_screen.hpp"
#include "support/memory_backend.hpp"
#include "support/screen_name_printer.hpp"

namespace orandelum {
namespace {

using namespace literals;
using namespace std::string_view_literals;
using S = ScreenName;

struct Calculator {
  const char* name;
  ScreenName (*show)(Console&);
  // Typed lines, Enter included, that bring the question; another such answer.
  std::string answer;
  std::string other_answer;
  // The keys that answer the question other than y, and the screen each leads to.
  std::vector<std::pair<std::uint8_t, ScreenName>> leaving;
  // Keys the question does not know, among them the other calculator's answers.
  std::string unknown;
};

// Cyrillic letters; 'й' is on the key of 'q'.
constexpr std::string_view kCyrillic = "йЙЭы"_cp;

std::vector<Calculator> Calculators() {
  const std::string cyrillic(kCyrillic);
  return {
      {"Pascha",
       PaschaScreen,
       "2001\r",
       "2002\r",
       {{27, S::MainMenu}, {'q', S::ExitScreen}, {'Q', S::ExitScreen}},
       std::string("nN\r\0ex1 "sv) + cyrillic},
      {"Tone",
       ToneScreen,
       "440\r1\r",
       "880\r2\r",
       {{'n', S::MainMenu}, {'N', S::MainMenu}, {'q', S::ExitScreen}, {'Q', S::ExitScreen}},
       std::string("\x1b\r\0ex1 "sv) + cyrillic},
  };
}

// A calculator shown on a console as the screen loop hands it over (light grey, cleared), on
// scripted keys.
struct CalculatorRun {
  CalculatorRun(const Calculator& calc, std::string_view keys) {
    console.SetColor(8, 7);
    console.ClearScreen();
    backend.PushText(keys);
    next = calc.show(console);
  }
  [[nodiscard]] std::vector<int> Tones() const {
    std::vector<int> frequencies;
    for (const auto& call : backend.speaker.calls) frequencies.push_back(call.frequency);
    return frequencies;
  }

  MemoryBackend backend;
  Console console{backend};
  ScreenName next = S::StartScreen;
};

// What a screen shows: every cell's character and background, and its foreground where a
// character other than a blank shows it.
std::vector<Cell> Look(const ScreenModel& m) {
  std::vector<Cell> look(m.Cells().begin(), m.Cells().end());
  for (Cell& cell : look) {
    if (cell.ch == ' ') cell.fg = 0;
  }
  return look;
}

TEST(QuestionLine, EachAnswerLeadsToItsScreen) {
  for (const Calculator& calc : Calculators()) {
    for (const auto& [key, next] : calc.leaving) {
      SCOPED_TRACE(std::string(calc.name) + ", key " + std::to_string(key));
      CalculatorRun run(calc, calc.answer + static_cast<char>(key));
      EXPECT_EQ(run.next, next);
      EXPECT_EQ(run.backend.PendingKeys(), 0U);
    }
  }
}

TEST(QuestionLine, AKeyItDoesNotKnowLeavesTheScreenAsItIs) {
  for (const Calculator& calc : Calculators()) {
    SCOPED_TRACE(calc.name);
    CalculatorRun run(calc, calc.answer + calc.unknown + "q");
    EXPECT_EQ(run.next, S::ExitScreen);
    const auto& waits = run.backend.waits;
    ASSERT_GT(waits.size(), calc.unknown.size());
    const std::size_t asked = waits.size() - calc.unknown.size() - 1;
    for (std::size_t i = asked + 1; i < waits.size(); ++i) {
      EXPECT_EQ(waits[i].Cells(), waits[asked].Cells()) << "after key " << i - asked;
      EXPECT_EQ(waits[i].Row(), 11);
      EXPECT_EQ(waits[i].Column(), 1);
    }
    EXPECT_EQ(run.Tones(), CalculatorRun(calc, calc.answer + "q").Tones());
  }
}

TEST(QuestionLine, YesStartsTheCalculatorAgainAsIfJustOpened) {
  for (const Calculator& calc : Calculators()) {
    for (const char yes : {'y', 'Y'}) {
      SCOPED_TRACE(std::string(calc.name) + ", key " + yes);
      CalculatorRun run(calc, calc.answer + yes + calc.other_answer + "q");
      const CalculatorRun fresh(calc, calc.other_answer + "q");
      EXPECT_EQ(run.next, S::ExitScreen);
      // The wait for the first key after y shows what a fresh start shows: a cleared screen
      // with the first prompt empty.
      const auto& waits = run.backend.waits;
      ASSERT_GT(waits.size(), calc.answer.size() + 1);
      const ScreenModel& again = waits[calc.answer.size() + 1];
      const ScreenModel& opened = fresh.backend.waits.front();
      EXPECT_EQ(Look(again), Look(opened));
      EXPECT_EQ(again.Row(), opened.Row());
      EXPECT_EQ(again.Column(), opened.Column());
      EXPECT_EQ(again.Row(), 5);
      EXPECT_EQ(again.RowText(6), std::string(kColumns, ' '));
      // Nothing of the first answer is left: the second is answered as on a fresh start.
      EXPECT_EQ(Look(waits.back()), Look(fresh.backend.waits.back()));
      std::vector<int> tones = CalculatorRun(calc, calc.answer + "q").Tones();
      for (const int f : fresh.Tones()) tones.push_back(f);
      EXPECT_EQ(run.Tones(), tones);
    }
  }
}

}  // namespace
}  // namespace orandelum
