#include "core/window_layout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/cp866.hpp"

namespace orandelum {
namespace {

// The code page 866 bytes of a UTF-8 text, converted at run time (clang 14 cannot build these
// tables from _cp literals).
std::string Cp866(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t c = b;
    std::size_t len = 1;
    if (b >= 0xE0) {
      c = b & 0x0F;
      len = 3;
    } else if (b >= 0xC0) {
      c = b & 0x1F;
      len = 2;
    }
    for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    i += len;
    out += static_cast<char>(UnicodeToCp866(c).value_or('?'));
  }
  return out;
}

TEST(WindowLayout, TheAreaStandsInTheMiddleOfALargerWindow) {
  const struct {
    int rows = 0;
    int columns = 0;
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
  const std::string one_line = Cp866("Окно мало: нужно 80x24, сейчас 60x20.");
  const struct {
    int rows = 0;
    int columns = 0;
    std::vector<NoticeLine> want;
  } cases[] = {
      {20, 60, {{10, 12, one_line}}},
      {23, 80, {{12, 22, Cp866("Окно мало: нужно 80x24, сейчас 80x23.")}}},
      {21, 20, {{10, 3, Cp866("Окно мало: нужно")}, {11, 1, Cp866("80x24, сейчас 20x21.")}}},
      {6,
       12,
       {{2, 2, Cp866("Окно мало:")}, {3, 1, Cp866("нужно 80x24,")}, {4, 1, Cp866("сейчас 12x6.")}}},
      // A word wider than the window is cut; rows beyond the window are left out.
      {2, 4, {{1, 1, Cp866("Окно")}, {2, 1, Cp866("мало")}}},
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
