#include "calc/pascha_screen.hpp"

#include <string_view>

#include "calc/pascha_date.hpp"
#include "calc/typed_value.hpp"
#include "core/cp866.hpp"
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
constexpr std::size_t kLongestYear = 4;
constexpr std::string_view kIn = " В"_cp;
constexpr std::string_view kCelebrated = "году православная ПАСХА празднуется"_cp;
constexpr std::string_view kOfApril = "апреля"_cp;
constexpr std::string_view kOfMay = "мая"_cp;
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
    const std::string text = console.InputLine(kYearPrompt);
    console.SetColor(kHintColor);
    // The length is judged on the text, the value after it; a value beyond single precision or a
    // year beyond 32 bits is refused as 0 is.
    if (text.size() > kLongestYear) continue;
    const auto value = ToSingle(Console::ParseNumber(text));
    if (!value || *value == 0.0F) continue;
    const auto year = RoundToInt32(*value);
    if (!year) continue;
    const PaschaDay pascha = PaschaDate(*year);

    console.SetColor(kContentColor);
    console.Locate(7);
    console.PrintText(kIn, false);
    console.PrintNumber(*value, false);
    console.PrintText(kCelebrated, false);
    console.PrintNumber(static_cast<float>(pascha.day), false);
    console.PrintText(pascha.month == PaschaMonth::kMay ? kOfMay : kOfApril, true);

    switch (AskQuestion(console, kQuestion, kQuestionKeys, {'Y', 'y', 27, 'Q', 'q'})) {
      case 27:
        return ScreenName::MainMenu;
      case 'Q':
      case 'q':
        return ScreenName::ExitScreen;
      default:
        break;  // Y or y: a new year on a cleared screen
    }
  }
}

}  // namespace orandelum
