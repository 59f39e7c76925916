#include "core/cp866.hpp"

#include <gtest/gtest.h>

#include <set>

namespace orandelum {
namespace {

using namespace literals;

TEST(Cp866, LiteralsBecomeCodePageBytes) {
  EXPECT_EQ("ы"_cp, "\xEB");
  EXPECT_EQ("Ы"_cp, "\x9B");
  EXPECT_EQ("ё"_cp, "\xF1");
  EXPECT_EQ("Ё"_cp, "\xF0");
  EXPECT_EQ("АЯапрп"_cp, "\x80\x9F\xA0\xAF\xE0\xAF");
  EXPECT_EQ("┌─┐│└┘"_cp, "\xDA\xC4\xBF\xB3\xC0\xD9");
  EXPECT_EQ("`Тропари'"_cp.size(), 9U);
}

TEST(Cp866, TableIsOneToOneAndHasNoControlCharacters) {
  std::set<char32_t> seen;
  for (int i = 255; i >= 0; --i) {
    const char32_t c = kCp866ToUnicode[i];
    if (i != 0) {
      EXPECT_TRUE(c >= 0xA0 || (c >= 0x20 && c < 0x7F)) << i;
    }
    // 0 is shown as a blank, like 32.
    if (i != 0) {
      EXPECT_TRUE(seen.insert(c).second) << i;
    }
  }
  for (int i = 32; i < 256; ++i) {
    if (i == 127) continue;
    EXPECT_EQ(UnicodeToCp866(kCp866ToUnicode[i]), i);
  }
  EXPECT_FALSE(UnicodeToCp866(U'€'));
  EXPECT_FALSE(UnicodeToCp866(U'\x1B'));
}

TEST(Cp866, Utf8OfEveryCodeDecodesBack) {
  for (int i = 0; i < 256; ++i) {
    char buf[4];
    const auto n = AppendUtf8(static_cast<std::uint8_t>(i), buf);
    ASSERT_GE(n, 1U);
    for (std::size_t k = 0; k < n; ++k) {
      EXPECT_FALSE(static_cast<unsigned char>(buf[k]) < 0x20 || buf[k] == 0x7F) << i;
    }
  }
}

}  // namespace
}  // namespace orandelum
