#include "core/window_layout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/cp866.hpp"

namespace orandelum {
namespace {

using namespace literals;

TEST(WindowLayout, TheAreaStandsInTheMiddleOfALargerWindow) {
  const struct {
    int rows;
    int columns;
    AreaPlacement want;
  } cases[] = {
      {25, 80, {true, 0, 0}},   {24, 80, {true, 0, 0}},   {26, 81, {true, 0, 0}},
      {27, 82, {true, 1, 1}},   {40, 120, {true, 7, 20}}, {50, 200, {true, 12, 60}},
      {24, 200, {true, 0, 60}}, {23, 80, {false, 0, 0}},  {25, 79, {false, 0, 0}},
      {20, 60, {false, 0, 0}},  {100, 10, {false, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceArea(c.rows, c.columns), c.want) << c.rows << "x" << c.columns;
  }
}

TEST(WindowLayout, TheNoticeNamesBothSizesCentredAndWrapped) {
  const std::string one_line = std::string("Окно мало: нужно 80x24, сейчас 60x20."_cp);
  const struct {
    int rows;
    int columns;
    std::vector<NoticeLine> want;
  } cases[] = {
      {20, 60, {{10, 12, one_line}}},
      {23, 80, {{12, 22, std::string("Окно мало: нужно 80x24, сейчас 80x23."_cp)}}},
      {21,
       20,
       {{10, 3, std::string("Окно мало: нужно"_cp)},
        {11, 1, std::string("80x24, сейчас 20x21."_cp)}}},
      {6,
       12,
       {{2, 2, std::string("Окно мало:"_cp)},
        {3, 1, std::string("нужно 80x24,"_cp)},
        {4, 1, std::string("сейчас 12x6."_cp)}}},
      // A word wider than the window is cut; rows beyond the window are left out.
      {2, 4, {{1, 1, std::string("Окно"_cp)}, {2, 1, std::string("мало"_cp)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns));
    const auto got = SizeNotice(c.rows, c.columns);
    EXPECT_EQ(got, c.want);
    for (const NoticeLine& line : got) {
      EXPECT_GE(line.row, 1);
      EXPECT_LE(line.row, c.rows);
      EXPECT_GE(line.column, 1);
      EXPECT_LE(line.column - 1 + static_cast<int>(line.text.size()), c.columns);
    }
  }
  EXPECT_TRUE(SizeNotice(0, 0).empty());
}

}  // namespace
}  // namespace orandelum
