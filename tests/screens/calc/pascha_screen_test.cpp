#include "screens/calc/pascha_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/calc/calc_fixture.hpp"
#include "support/screen_name_printer.hpp"

namespace orandelum {
namespace {

using namespace literals;

constexpr std::string_view kTitleText = " Расчет дня православной ПАСХИ"_cp;
const std::string kTitle(kTitleText);
constexpr std::string_view kPromptText = " Введите год"_cp;  // trailing blank trimmed
const std::string kPrompt(kPromptText);
constexpr std::string_view kQuestionRowText =
    " Будем еще считать? [y - да, esc - возврат, q - выход]"_cp;
const std::string kQuestionRow(kQuestionRowText);

std::string ResultRow(std::string_view year, std::string_view day, std::string_view month) {
  return std::string(" В"_cp) + std::string(year) +
         std::string("году православная ПАСХА празднуется"_cp) + std::string(day) +
         std::string(month);
}

using PaschaScreenTest = CalcFixture;

TEST_F(PaschaScreenTest, DrawsTitlePromptResultAndQuestion) {
  TypeLine("2001");
  backend.PushChar(27);
  EXPECT_EQ(PaschaScreen(console), ScreenName::MainMenu);
  const ScreenModel& m = backend.waits.back();
  EXPECT_EQ(Trimmed(m, 2), std::string(25, ' ') + std::string("Расчет дня православной ПАСХИ"_cp));
  EXPECT_EQ(Trimmed(m, 3), std::string(25, ' ') + std::string(29, '-'));
  EXPECT_EQ(Trimmed(m, 5), std::string(" Введите год 2001"_cp));
  const std::string result = ResultRow(" 2001 ", " 15 ", "апреля"_cp);
  EXPECT_EQ(Trimmed(m, 7), result);
  EXPECT_EQ(result.size(), 53U);
  EXPECT_EQ(Trimmed(m, 10), kQuestionRow);
  EXPECT_TRUE(RowsBlank(m, 1, 1));
  EXPECT_TRUE(RowsBlank(m, 4, 4));
  EXPECT_TRUE(RowsBlank(m, 6, 6));
  EXPECT_TRUE(RowsBlank(m, 8, 9));
  EXPECT_TRUE(RowsBlank(m, 11, 25));
  ExpectColor(m, 2, 26, 29, 4);
  ExpectColor(m, 3, 26, 29, 4);
  ExpectColor(m, 5, 1, 17, 0);
  ExpectColor(m, 7, 1, 53, 0);
  ExpectColor(m, 10, 1, 20, 0);
  ExpectColor(m, 10, 21, 34, 1);
  ExpectGreyBackground(m);
  EXPECT_EQ(m.Row(), 11);
  EXPECT_EQ(m.Column(), 1);
}

TEST_F(PaschaScreenTest, ResultLinePrintsTheTypedValueAndTheDateOfTheRoundedYear) {
  struct Case {
    std::string typed;
    std::string year;  // as printed, with the blanks of the number format
    std::string day;
    std::string_view month;
  };
  const Case cases[] = {
      {"0033", " 33 ", " 18 ", "апреля"_cp},   {"2.5", " 2.5 ", " 29 ", "апреля"_cp},
      {"3.5", " 3.5 ", " 5 ", "апреля"_cp},    {".5", " .5 ", " 24 ", "апреля"_cp},
      {"20x1", " 20 ", " 13 ", "апреля"_cp},   {"1e9", " 1E+09 ", " 4 ", "мая"_cp},
      {"-100", "-100 ", " 16 ", "апреля"_cp},  {"-1", "-1 ", " 3 ", "мая"_cp},
      {"2002", " 2002 ", " 5 ", "мая"_cp},     {"2010", " 2010 ", " 4 ", "апреля"_cp},
      {"1970", " 1970 ", " 26 ", "апреля"_cp}, {"2100", " 2100 ", " 1 ", "мая"_cp},
      {"-3.5", "-3.5 ", " 8 ", "апреля"_cp},  // year -4: a half to the even side below 0 too
  };
  for (const Case& c : cases) {
    MemoryBackend b;
    Console con(b);
    con.SetColor(8, 7);
    con.ClearScreen();
    b.PushText(c.typed);
    b.PushChar(13);
    b.PushChar('q');
    EXPECT_EQ(PaschaScreen(con), ScreenName::ExitScreen);
    EXPECT_EQ(Trimmed(b.waits.back(), 7), ResultRow(c.year, c.day, c.month)) << c.typed;
  }
}

TEST_F(PaschaScreenTest, RefusedYearClearsTheScreenAndAsksAgain) {
  // Longer than 4 characters, of value 0, beyond single precision, or beyond 32 bits rounded.
  for (const std::string refused : {"", "abc", "0", "0.0", "-0", "12345", "9e9", "-9e9", "9e99"}) {
    MemoryBackend b;
    Console con(b);
    con.SetColor(8, 7);
    con.ClearScreen();
    b.PushText(refused);
    b.PushChar(13);
    b.PushText("2001");
    b.PushChar(13);
    b.PushChar(27);
    EXPECT_EQ(PaschaScreen(con), ScreenName::MainMenu) << refused;
    // The wait for the first key of the second answer: a cleared screen with an empty prompt.
    ASSERT_GT(b.waits.size(), refused.size() + 1);
    const ScreenModel& again = b.waits[refused.size() + 1];
    EXPECT_EQ(Trimmed(again, 5), kPrompt) << refused;
    EXPECT_TRUE(RowsBlank(again, 6, 25)) << refused;
    EXPECT_EQ(Trimmed(again, 2),
              std::string(25, ' ') + std::string("Расчет дня православной ПАСХИ"_cp));
    EXPECT_EQ(Trimmed(b.waits.back(), 7), ResultRow(" 2001 ", " 15 ", "апреля"_cp)) << refused;
  }
}

TEST_F(PaschaScreenTest, EscAndQAtTheYearPromptDoNotLeave) {
  backend.PushChar(27);  // erases the line
  TypeLine("q");         // the answer q, value 0: asked again
  backend.PushChar('Q');
  backend.PushChar(27);
  TypeLine("1970");
  backend.PushChar(27);
  EXPECT_EQ(PaschaScreen(console), ScreenName::MainMenu);
  EXPECT_EQ(backend.PendingKeys(), 0U);
  EXPECT_EQ(Trimmed(backend.waits.back(), 7), ResultRow(" 1970 ", " 26 ", "апреля"_cp));
}

}  // namespace
}  // namespace orandelum
