// Texts from outside quoted for a message: control characters made visible, texts cut short, and
// whatever the bytes, nothing that a terminal would act on.

#include "core/quoted_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/cp866.hpp"
#include "support/charset_name.hpp"

namespace orandelum {
namespace {

using namespace literals;

TEST(QuotedText, ShowsControlsAsHexAndWhatTheCodePageLacksAsQuestionMarks) {
  struct Case {
    std::string text;
    HostCharset set;
    std::string want;  // code page 866
  };
  const std::string a63(63, 'a');
  const std::string a64(64, 'a');
  const Case cases[] = {
      {"--bogus", HostCharset::kUtf8, "'--bogus'"},
      {"", HostCharset::kUtf8, "''"},
      // Esc, BEL, DEL and a NUL; a backslash of the text stays as it is.
      {std::string("--\x1b[2J\x07\x7f\\") + std::string(1, '\0'), HostCharset::kUtf8,
       "'--\\x1B[2J\\x07\\x7F\\\\x00'"},
      // In UTF-8: a C1 control written out, a lone byte of one, a character cut short at the end.
      {"\xc2\x9b"
       "1m\x9b"
       "2\xd0",
       HostCharset::kUtf8, "'\\xC2\\x9B1m\\x9B2\\xD0'"},
      // Cyrillic in two sets; a character that code page 866 lacks.
      {"год", HostCharset::kUtf8, "'" + std::string("год"_cp) + "'"},
      {"\xc7\xcf\xc4\x1b", HostCharset::kKoi8R, "'" + std::string("год"_cp) + "\\x1B'"},
      // In a set of single bytes, 0x80 to 0x9F are shown as bytes, whatever they are there
      // (code page 866's capitals, KOI8-R's lines), and the bytes around them as characters.
      {"\x9b"
       "2J\x7f\x80\x9f\xa0",
       HostCharset::kCp866, "'\\x9B2J\\x7F\\x80\\x9F" + std::string("а"_cp) + "'"},
      {"\x7f\x80\x9b\x9f\xa0\xc1", HostCharset::kKoi8R,
       "'\\x7F\\x80\\x9B\\x9F" + std::string("═а"_cp) + "'"},
      {"\x9b\xc0", HostCharset::kCp1251, "'\\x9B" + std::string("А"_cp) + "'"},
      {"\x9b\xb0", HostCharset::kIso8859_5, "'\\x9B" + std::string("А"_cp) + "'"},
      {"5\xe2\x82\xac", HostCharset::kUtf8, "'5?'"},
      // 64 characters are shown whole; the 65th cuts the text; a \x form is not cut in two.
      {a64, HostCharset::kUtf8, "'" + a64 + "'"},
      {a64 + "b", HostCharset::kUtf8, "'" + a64 + "'..."},
      {a63 + "\x1b", HostCharset::kUtf8, "'" + a63 + "'..."},
      {std::string(131000, 'x'), HostCharset::kUtf8, "'" + std::string(64, 'x') + "'..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuotedText(c.text, c.set), c.want) << c.text.substr(0, 80);
  }
  // Characters are counted, not bytes: 64 Cyrillic letters of two bytes each are shown whole.
  std::string letters;
  for (int i = 0; i < 64; ++i) letters += "ж";
  EXPECT_EQ(QuotedText(letters, HostCharset::kUtf8).size(), 66U);
}

TEST(QuotedText, NoByteOfAnyTextReachesTheTerminalAsAControl) {
  // Every byte alone, and after a UTF-8 lead byte, in every set: the quoted text, written in the
  // set, holds no control byte, nor a C1 control: in UTF-8 none written out, in a set of single
  // bytes no byte from 0x80 to 0x9F.
  for (const HostCharset set :
       {HostCharset::kUtf8, HostCharset::kKoi8R, HostCharset::kKoi8U, HostCharset::kCp866,
        HostCharset::kCp1251, HostCharset::kIso8859_5, HostCharset::kAscii}) {
    for (int b = 0; b < 256; ++b) {
      for (const std::string& text :
           {std::string(1, static_cast<char>(b)), "\xc2" + std::string(1, static_cast<char>(b))}) {
        const std::string written = EncodeText(QuotedText(text, set), set);
        for (std::size_t i = 0; i < written.size(); ++i) {
          const auto code = static_cast<unsigned char>(written[i]);
          ASSERT_TRUE(code >= 32 && code != 127) << CharsetName(set) << " byte " << b;
          ASSERT_FALSE(IsSingleByte(set) && code >= 0x80 && code <= 0x9F)
              << CharsetName(set) << " byte " << b;
          if (set == HostCharset::kUtf8 && code == 0xC2 && i + 1 < written.size()) {
            const auto next = static_cast<unsigned char>(written[i + 1]);
            ASSERT_FALSE(next >= 0x80 && next <= 0x9F) << "byte " << b;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace orandelum
