#include "core/cp866.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/utf8.hpp"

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

// Converts with the C library's iconv, apart from the program's own tables and encoder: the
// characters of `bytes` in the character set `from`, or nothing when they are not valid in it.
std::optional<std::u32string> Decode(std::string_view bytes, const char* from) {
  const iconv_t cd = iconv_open("UTF-32LE", from);
  if (reinterpret_cast<std::intptr_t>(cd) == -1) {
    ADD_FAILURE() << "iconv has no " << from;
    return std::nullopt;
  }
  std::string in(bytes);
  char out[64];
  char* in_at = in.data();
  std::size_t in_left = in.size();
  char* out_at = out;
  std::size_t out_left = sizeof out;
  const std::size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1) || in_left != 0) return std::nullopt;
  std::u32string chars;
  for (const char* p = out; p + 4 <= out_at; p += 4) {
    const auto b = [&](int k) { return static_cast<char32_t>(static_cast<unsigned char>(p[k])); };
    chars.push_back(static_cast<char32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24));
  }
  return chars;
}

TEST(Cp866, Utf8OfEveryCodeDecodesBack) {
  for (int i = 0; i < 256; ++i) {
    const Utf8Bytes utf8 = EncodeUtf8(kCp866ToUnicode[static_cast<std::size_t>(i)]);
    ASSERT_GE(utf8.size, 1U);
    ASSERT_LE(utf8.size, 3U);
    // The bytes are valid UTF-8 of one character: the one the table shows for the code.
    const auto decoded = Decode(utf8.View(), "UTF-8");
    ASSERT_TRUE(decoded.has_value()) << i << ": not valid UTF-8";
    ASSERT_EQ(decoded->size(), 1U) << i;
    const char32_t c = (*decoded)[0];
    EXPECT_EQ(c, kCp866ToUnicode[i]) << i;
    // No control character of either range reaches the terminal.
    EXPECT_TRUE(c >= 0x20 && c != 0x7F && (c < 0x80 || c >= 0xA0)) << i;
    // From the blank on (but 127, shown as a glyph), the C library's code page 866 agrees.
    if (i >= 32 && i != 127) {
      const char code = static_cast<char>(i);
      EXPECT_EQ(Decode({&code, 1}, "CP866"), std::u32string(1, c)) << i;
    }
  }
}

}  // namespace
}  // namespace orandelum
