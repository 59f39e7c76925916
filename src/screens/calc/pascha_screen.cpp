#include "screens/calc/pascha_screen.hpp"

#include <string_view>

#include "console/line_input.hpp"
#include "core/cp866.hpp"
#include "screens/calc/pascha_date.hpp"
#include "screens/calc/pascha_result.hpp"
#include "ui/palette.hpp"
#include "ui/question_line.hpp"
#include "ui/title.hpp"

namespace orandelum {

namespace {

using namespace literals;

constexpr std::string_view kTitle = "Расчет дня православной ПАСХИ"_cp;
constexpr std::string_view kRule = "-----------------------------"_cp;
constexpr int kTitleColumn = 26;
constexpr std::string_view kYearPrompt = " Введите год "_cp;
constexpr std::string_view kQuestion = " Будем еще считать? "_cp;
constexpr std::string_view kQuestionKeys = "[y - да, esc - возврат, q - выход]"_cp;

static_assert(kTitle.size() == 29 && kRule.size() == kTitle.size());
static_assert(kYearPrompt.size() == 13 && kQuestion.size() == 20 && kQuestionKeys.size() == 34);

}  // namespace

ScreenName PaschaScreen(Console& console) {
  for (;;) {
    console.ClearScreen();
    console.SetColor(kTitleColor);
    DrawTitle(console, kTitle, kTitleColumn, kRule);
    console.SetColor(kContentColor);
    console.Locate(5);
    const std::string text = InputLine(console, kYearPrompt);
    console.SetColor(kHintColor);
    // A value beyond single precision or a year beyond 32 bits is refused as 0 is.
    const auto year = ReadPaschaYear(text);
    if (!year) continue;

    console.SetColor(kContentColor);
    console.Locate(7);
    // The pieces one by one, each fitted to the row as the console prints it.
    const auto pieces = PaschaResultPieces(year->value, PaschaDate(year->year));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      console.PrintText(pieces[i], i + 1 == pieces.size());
    }

    // Esc leads back to the contents menu; Y or y: a new year on a cleared screen.
    if (const auto next = AskToGoOn(console, kQuestion, kQuestionKeys, {27})) return *next;
  }
}

}  // namespace orandelum
