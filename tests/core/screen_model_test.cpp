#include "core/screen_model.hpp"

#include <gtest/gtest.h>

#include "core/cp866.hpp"
#include "support/model_text.hpp"

namespace orandelum {
namespace {

using namespace literals;

TEST(ScreenModel, ClearFillsAllRowsWithCurrentPairAndHomesCursor) {
  ScreenModel m;
  m.SetColor(8, 7);
  m.Locate(10, 10);
  PrintText(m, "x", false);
  m.ClearScreen();
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) ASSERT_EQ(m.At(r, c), (Cell{' ', 8, 7})) << r << "," << c;
  }
  EXPECT_EQ(m.Row(), 1);
  EXPECT_EQ(m.Column(), 1);
}

TEST(ScreenModel, ForegroundAloneKeepsBackground) {
  ScreenModel m;
  m.SetColor(8, 7);
  m.SetColor(4);
  m.ClearScreen();
  m.SetColor(0);
  EXPECT_EQ(m.At(25, 80).bg, 7);
  EXPECT_EQ(m.At(25, 80).fg, 4);
  EXPECT_EQ(m.Background(), 7);
}

TEST(ScreenModel, LocateWithRowAloneKeepsColumn) {
  ScreenModel m;
  m.Locate(3, 1);
  PrintText(m, "ab", true);
  m.Locate(5);
  EXPECT_EQ(m.Row(), 5);
  EXPECT_EQ(m.Column(), 1);
  m.Locate(23, 1);
  PrintText(m, "ab", true);
  m.Locate(23);
  EXPECT_EQ(m.Row(), 23);
  EXPECT_EQ(m.Column(), 1);
}

TEST(ScreenModel, HintEndingInColumn80LeavesCursorOnRow24WithoutScrolling) {
  ScreenModel m;
  m.Locate(1, 1);
  PrintText(m, "top", true);
  const auto hint = "[цифра - выбор, esc - возврат, q - выход]"_cp;
  ASSERT_EQ(hint.size(), 41U);
  m.Locate(23, 40);
  PrintText(m, hint, true);
  EXPECT_EQ(m.Row(), 24);
  EXPECT_EQ(m.Column(), 1);
  EXPECT_EQ(m.ScrollCount(), 0);
  EXPECT_EQ(m.RowText(1).substr(0, 3), "top");
  EXPECT_EQ(m.RowText(23).substr(39), std::string(hint));
}

TEST(ScreenModel, WritingIntoColumn80LeavesColumn81ThenWrapsOnNextCharacter) {
  ScreenModel m;
  m.Locate(4, 80);
  m.PutChar('a');
  EXPECT_EQ(m.Row(), 4);
  EXPECT_EQ(m.Column(), 81);
  m.PutChar('b');
  EXPECT_EQ(m.At(5, 1).ch, 'b');
  EXPECT_EQ(m.Row(), 5);
  EXPECT_EQ(m.Column(), 2);
}

TEST(ScreenModel, TextLongerThanRoomStartsOnNextRowUnlessInColumnOne) {
  ScreenModel m;
  m.Locate(2, 75);
  PrintText(m, "1234567", false);  // 7 > 81 - 75
  EXPECT_EQ(m.RowText(3).substr(0, 7), "1234567");
  EXPECT_EQ(m.RowText(2), std::string(80, ' '));

  m.Locate(6, 1);
  PrintText(m, std::string(85, 'x'), false);  // from column 1 it simply wraps
  EXPECT_EQ(m.RowText(6), std::string(80, 'x'));
  EXPECT_EQ(m.RowText(7).substr(0, 6), "xxxxx ");
}

TEST(ScreenModel, LineEndOnRow24ScrollsRows1To24AndKeepsRow25) {
  ScreenModel m;
  m.SetColor(0, 7);
  m.ClearScreen();
  m.Locate(1, 1);
  PrintText(m, "first", false);
  m.Locate(2, 1);
  PrintText(m, "second", false);
  m.Locate(25, 1);
  PrintText(m, "status", false);
  m.SetColor(4);
  m.Locate(24, 1);
  PrintText(m, "bottom", true);
  EXPECT_EQ(m.ScrollCount(), 1);
  EXPECT_EQ(m.RowText(1).substr(0, 6), "second");
  EXPECT_EQ(m.RowText(23).substr(0, 6), "bottom");
  EXPECT_EQ(m.RowText(24), std::string(80, ' '));
  EXPECT_EQ(m.At(24, 1), (Cell{' ', 4, 7}));
  EXPECT_EQ(m.RowText(25).substr(0, 6), "status");
  EXPECT_EQ(m.Row(), 24);
  EXPECT_EQ(m.Column(), 1);

  // A cursor on row 25 goes to row 24 and the region scrolls likewise.
  m.Locate(25, 10);
  m.EndLine();
  EXPECT_EQ(m.ScrollCount(), 2);
  EXPECT_EQ(m.Row(), 24);
  EXPECT_EQ(m.RowText(25).substr(0, 6), "status");
}

TEST(ScreenModel, OverprintMarksFollowWritesAndClears) {
  ScreenModel m;
  m.Locate(16, 37);
  EXPECT_FALSE(m.NextPutOverprints());
  PutChars(m, "12:00:00");
  m.Locate(16, 37);
  EXPECT_TRUE(m.NextPutOverprints());
  m.ClearPrintedMarks();
  EXPECT_FALSE(m.NextPutOverprints());
  PutChars(m, "x");
  m.ClearScreen();
  m.Locate(16, 37);
  EXPECT_FALSE(m.NextPutOverprints());
}

}  // namespace
}  // namespace orandelum
