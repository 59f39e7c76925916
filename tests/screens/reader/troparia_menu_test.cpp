// The troparia menu: its layout and its selector of one or two keys with the echo on row 23.

#include "screens/reader/troparia_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp866.hpp"
#include "reader_fixture.hpp"
#include "support/screen_name_printer.hpp"

namespace orandelum {
namespace {

using namespace literals;
using S = ScreenName;

constexpr std::string_view kPrompt = "Ваш выбор... "_cp;

S Troparion(int i) {
  return static_cast<S>(static_cast<int>(S::TroparionPage0) + i);
}

TEST(TropariaMenu, LayoutWithRedFirstItemAndPromptAfterTheHint) {
  ReaderConsole rc;
  rc.backend.PushChar('q');
  EXPECT_EQ(ShowScreen(rc.console, S::TropariaMenu), S::ExitScreen);
  ASSERT_EQ(rc.backend.waits.size(), 1U);
  const ScreenModel& m = rc.backend.waits[0];
  ExpectText(m, 2, 37, "Тропари:"_cp, 4);
  ExpectText(m, 3, 37, "-------"_cp, 4);
  EXPECT_EQ(m.At(3, 44).ch, ' ') << "the rule has seven hyphens";
  ExpectText(m, 5, 8, " 0. Тропарь на ПАСХУ"_cp, 4);
  ExpectText(m, 6, 8, " 1. Тропарь на Рождество Господа нашего Иисуса Христа"_cp, 0);
  ExpectText(m, 12, 8, " 7. Тропарь на День Святой Троицы / Пятидесятницу"_cp, 0);
  ExpectText(m, 14, 8, " 9. Тропарь на Успение Пресвятой Богородицы"_cp, 0);
  ExpectText(m, 15, 8, "10. Тропарь на Рождество Пресвятой Богородицы"_cp, 0);
  ExpectText(m, 16, 8, "11. Тропарь на Воздвижение Честного и Животворящего Креста Господня"_cp, 0);
  ExpectText(m, 19, 8, "14. Тропарь преподобному Антонию Великому"_cp, 0);
  for (int row = 5; row <= 19; ++row) {
    EXPECT_EQ(m.RowText(row).substr(0, 7), std::string(7, ' ')) << row;
  }
  for (int row = 20; row <= 22; ++row) ExpectBlankRow(m, row);
  ExpectText(m, 23, 40, "[цифра - выбор, esc - возврат, q - выход]"_cp, 1);
  // The prompt's trailing blank is written too, in black.
  ExpectText(m, 23, 1, kPrompt, 0);
  EXPECT_EQ(kPrompt.size(), 13U);
  EXPECT_EQ(m.RowText(23).substr(13, 26), std::string(26, ' '));
  EXPECT_EQ(m.Row(), 24);
  EXPECT_EQ(m.Column(), 1);
  EXPECT_EQ(m.ScrollCount(), 0);
}

struct Choice {
  std::vector<Key> keys;
  S next;
  std::string_view echo;  // what stands behind the prompt when the menu hands over ("" for none)
};

std::vector<Choice> Choices() {
  auto c = [](char ch) { return CharKey(static_cast<std::uint8_t>(ch)); };
  std::vector<Choice> cases = {
      // First keys that act at once, in the order they are tried.
      {{c('q')}, S::ExitScreen, ""},
      {{c('Q')}, S::ExitScreen, ""},
      {{CharKey(27)}, S::MainMenu, ""},
      {{c('0')}, S::TroparionPage0, "0"},
      // '1' waits for Enter or a second digit.
      {{c('1'), CharKey(13)}, S::TroparionPage1, "1"},
      // A second key that completes no choice: the menu again, even for Esc and q. Only the
      // echo of the first '1' stands, until the menu is drawn again.
      {{c('1'), c('a')}, S::TropariaMenu, "1"},
      {{c('1'), CharKey(27)}, S::TropariaMenu, "1"},
      {{c('1'), c('q')}, S::TropariaMenu, "1"},
      {{c('1'), c('Q')}, S::TropariaMenu, "1"},
      {{c('1'), c(' ')}, S::TropariaMenu, "1"},
      {{c('1'), ExtendedKey(scan::kDown)}, S::TropariaMenu, "1"},
      // First keys whose numeric value is 0: the menu again, with no second key read.
      {{c('a')}, S::TropariaMenu, ""},
      {{c(' ')}, S::TropariaMenu, ""},
      {{c('+')}, S::TropariaMenu, ""},
      {{c('-')}, S::TropariaMenu, ""},
      {{c('.')}, S::TropariaMenu, ""},
      {{c('&')}, S::TropariaMenu, ""},
      {{c('e')}, S::TropariaMenu, ""},
      {{c('D')}, S::TropariaMenu, ""},
      {{CharKey(13)}, S::TropariaMenu, ""},
      {{CharKey(0xA9 /* й */)}, S::TropariaMenu, ""},
      {{ExtendedKey(scan::kPageDown)}, S::TropariaMenu, ""},
  };
  static const std::string digits = "0123456789";
  for (int d = 2; d <= 9; ++d) {
    cases.push_back({{c(digits[d])}, Troparion(d), std::string_view(&digits[d], 1)});
  }
  static const std::string teens[] = {"10", "11", "12", "13", "14"};
  for (int d = 0; d <= 4; ++d) {
    cases.push_back({{c('1'), c(digits[d])}, Troparion(10 + d), teens[d]});
  }
  for (int d = 5; d <= 9; ++d) cases.push_back({{c('1'), c(digits[d])}, S::TropariaMenu, "1"});
  return cases;
}

TEST(TropariaMenu, SelectorTable) {
  for (const Choice& choice : Choices()) {
    ReaderConsole rc;
    std::string keys;
    for (const Key k : choice.keys) {
      rc.backend.Push(k);
      keys += std::to_string(k.code) + "/" + std::to_string(k.scan) + " ";
    }
    // One key more, which the choice must not read.
    rc.backend.PushChar('x');
    EXPECT_EQ(TropariaMenu(rc.console), choice.next) << keys;
    EXPECT_EQ(rc.backend.PendingKeys(), 1U) << keys << ": wrong number of keys read";
    const ScreenModel& m = rc.console.Model();
    const std::string echoed = std::string(kPrompt) + std::string(choice.echo);
    EXPECT_EQ(m.RowText(23).substr(0, 16), echoed + std::string(16 - echoed.size(), ' ')) << keys;
    for (std::size_t i = 0; i < echoed.size(); ++i) {
      EXPECT_EQ(m.At(23, 1 + static_cast<int>(i)).fg, 0) << keys;
    }
    // The hint stays, and the line end after the echo scrolls nothing.
    EXPECT_EQ(m.RowText(23).substr(39),
              std::string("[цифра - выбор, esc - возврат, q - выход]"_cp));
    EXPECT_EQ(m.Row(), 24) << keys;
    EXPECT_EQ(m.Column(), 1) << keys;
    EXPECT_EQ(m.ScrollCount(), 0) << keys;
  }
}

TEST(TropariaMenu, FirstOneIsEchoedWhileTheSecondKeyIsAwaited) {
  ReaderConsole rc;
  rc.backend.PushText("13");
  EXPECT_EQ(TropariaMenu(rc.console), S::TroparionPage13);
  ASSERT_EQ(rc.backend.waits.size(), 2U);
  const ScreenModel& waiting = rc.backend.waits[1];
  EXPECT_EQ(waiting.RowText(23).substr(0, 16), std::string(kPrompt) + "1  ");
  EXPECT_EQ(waiting.At(23, 14).fg, 0);
  EXPECT_EQ(waiting.Row(), 24);
  EXPECT_EQ(waiting.Column(), 1);
  // Apart from the echoed digit, the menu stands as it was drawn.
  const ScreenModel& drawn = rc.backend.waits[0];
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kColumns; ++col) {
      if (row == 23 && col == 14) continue;
      EXPECT_EQ(waiting.At(row, col), drawn.At(row, col)) << row << "," << col;
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(TropariaMenu, AChoiceThatFailsDrawsTheMenuAfreshFromACleanScreen) {
  ReaderConsole rc;
  rc.backend.PushText("17q");
  EXPECT_EQ(ShowScreen(rc.console, S::TropariaMenu), S::TropariaMenu);
  EXPECT_EQ(ShowScreen(rc.console, S::TropariaMenu), S::ExitScreen);
  ASSERT_EQ(rc.backend.waits.size(), 3U);
  // The echo of the first '1' is gone; the menu starts again in its first-key state, so q quits.
  EXPECT_EQ(LookDifference(rc.backend.waits[2], rc.backend.waits[0]), "");
  EXPECT_EQ(LookDifference(rc.backend.waits[1], rc.backend.waits[0]),
            "differs at row 23, column 14");
}

TEST(TropariaMenu, TroparionPagesReturnToTheMenu) {
  for (int i = 0; i <= 14; ++i) {
    ReaderConsole rc;
    rc.backend.PushChar(27);
    rc.backend.PushChar('q');
    const std::vector<S> expected = {S::TropariaMenu, S::ExitScreen};
    EXPECT_EQ(Walk(rc, Troparion(i)), expected) << i;
    ASSERT_EQ(rc.backend.waits.size(), 2U);
    // The menu is drawn from a cleared screen: nothing of the page is left.
    ExpectText(rc.backend.waits[1], 2, 37, "Тропари:"_cp, 4);
    EXPECT_EQ(rc.backend.waits[1].RowText(4), std::string(kColumns, ' '));
    EXPECT_EQ(rc.backend.waits[1].RowText(20), std::string(kColumns, ' '));
  }
}

}  // namespace
}  // namespace orandelum
