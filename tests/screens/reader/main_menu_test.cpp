#include <gtest/gtest.h>

#include "core/cp866.hpp"
#include "screens/screen_loop.hpp"
#include "support/memory_backend.hpp"
#include "support/screen_name_printer.hpp"
#include "support/screen_text.hpp"

namespace orandelum {
namespace {

using namespace literals;

struct MenuFixture : ::testing::Test {
  MenuFixture() {
    console.SetColor(8, 7);
    console.ClearScreen();
  }
  MemoryBackend backend;
  Console console{backend};
};

TEST_F(MenuFixture, ContentsMenuIsDrawnAtItsPlaces) {
  backend.PushChar('q');
  EXPECT_EQ(ShowScreen(console, ScreenName::MainMenu), ScreenName::ExitScreen);
  ASSERT_EQ(backend.waits.size(), 1U);
  const ScreenModel& m = backend.waits[0];
  ExpectText(m, 2, 35, "Содержание:"_cp, 4);
  ExpectText(m, 3, 35, "----------"_cp, 4);
  const std::string_view items[] = {
      "1. Заповеди"_cp,
      "2. Наиболее часто используемые молитвы"_cp,
      "3. Великие церковные праздники"_cp,
      "4. Таинства"_cp,
      "5. Тропари"_cp,
      "6. Расчет дня православной ПАСХИ"_cp,
  };
  for (int i = 0; i < 6; ++i) ExpectText(m, 5 + i, 22, items[i], 0);
  ExpectText(m, 23, 55, "[цифра - выбор, q - выход]"_cp, 1);
  // Nothing else is written: every other cell is a light grey blank.
  int written = 0;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      EXPECT_EQ(m.At(r, c).bg, 7);
      if (m.At(r, c).ch != ' ') ++written;
    }
  }
  const std::string_view all = "Содержание:----------[цифра-выбор,q-выход]"_cp;
  int expected = static_cast<int>(all.size());
  for (const auto item : items) {
    for (const char ch : item) expected += ch != ' ' ? 1 : 0;
  }
  EXPECT_EQ(written, expected);
  EXPECT_EQ(m.Row(), 24);
  EXPECT_EQ(m.Column(), 1);
  EXPECT_EQ(m.ScrollCount(), 0);
  EXPECT_FALSE(m.CursorVisible());
}

TEST_F(MenuFixture, UnknownKeysDrawTheSameMenuAgain) {
  // '7'..'0', Esc, Enter, the Latin and Cyrillic neighbours of the letter keys, an arrow key.
  const Key redraw[] = {CharKey('7'),
                        CharKey('9'),
                        CharKey('0'),
                        CharKey(27),
                        CharKey(13),
                        CharKey('y'),
                        CharKey(0xA9 /* й */),
                        CharKey(0x89 /* Й */),
                        ExtendedKey(scan::kDown),
                        ExtendedKey(scan::kPageDown)};
  for (const Key k : redraw) backend.Push(k);
  backend.PushChar('Q');
  EXPECT_EQ(ShowScreen(console, ScreenName::MainMenu), ScreenName::ExitScreen);
  ASSERT_EQ(backend.waits.size(), std::size(redraw) + 1);
  for (std::size_t i = 1; i < backend.waits.size(); ++i) {
    EXPECT_EQ(backend.waits[i].Cells(), backend.waits[0].Cells()) << i;
  }
}

}  // namespace
}  // namespace orandelum
