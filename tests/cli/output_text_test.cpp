// The character set of the command line's output and arguments: code page 866 to the locale's
// set and back, with nothing below 32 let out.

#include "cli/output_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/cp866.hpp"
#include "support/pty_terminal.hpp"

namespace orandelum {
namespace {

using namespace literals;

std::string EveryCode() {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  return all;
}

// The index of the first byte below 32 or 127 (or the size when there is none).
std::size_t FirstControl(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 32 || b == 127) return i;
  }
  return text.size();
}

std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (const int c : codes) s += static_cast<char>(c);
  return s;
}

TEST(OutputText, Utf8AndAsciiLocalesGetEveryCodeAsTheScreenShowsIt) {
  const std::string all = EveryCode();
  const std::string expected = testing::Utf8FromCp866(all);
  for (const std::string codeset : {"UTF-8", "ANSI_X3.4-1968"}) {
    const std::string out = ToCharset(all, codeset);
    EXPECT_EQ(out, expected) << codeset;
    EXPECT_EQ(FirstControl(out), out.size()) << codeset;
  }
  // The glyphs of the control codes and the box-drawing characters, not the raw bytes.
  EXPECT_EQ(ToCharset(Bytes({1, 27, 0xC4, 0xBA}), "UTF-8"), "☺←─║");
}

TEST(OutputText, OtherSetsAsTheTerminalWritesThemWithStandInsForWhatTheyLack) {
  struct Case {
    std::string codeset;
    std::string cp866;
    std::string expected;
  };
  const Case cases[] = {
      // Ы ы Ё, a box-drawing line, a control glyph that KOI8-R lacks.
      {"KOI8-R", std::string("ЫыЁ"_cp), Bytes({0xF9, 0xD9, 0xB3})},
      {"KOI8-R", Bytes({0xC4, 0x01, 0x7F}), Bytes({0x80, '?', '?'})},
      {"KOI8-U", std::string("Єє"_cp), Bytes({0xB4, 0xA4})},
      {"CP1251", std::string("Ыы ПАСХА"_cp),
       Bytes({0xDB, 0xFB, ' ', 0xCF, 0xC0, 0xD1, 0xD5, 0xC0})},
      // A line of the frame, then a full block.
      {"CP1251", Bytes({0xC4, 0xDB}), "-?"},
      {"ISO-8859-5", std::string("Ыы"_cp), Bytes({0xCB, 0xEB})},
      {"IBM866", std::string("Год 2001 ы"_cp), std::string("Год 2001 ы"_cp)},
      {"IBM866", Bytes({0x01, 0x0D, 0x1B}), "???"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToCharset(c.cp866, c.codeset), c.expected) << c.codeset;
}

TEST(OutputText, NoSetGetsAControlByte) {
  const std::string all = EveryCode();
  for (const std::string codeset : {"KOI8-R", "KOI8-U", "CP1251", "ISO-8859-5", "IBM866"}) {
    const std::string out = ToCharset(all, codeset);
    ASSERT_EQ(FirstControl(out), out.size()) << codeset;
    EXPECT_EQ(out.size(), 256U) << codeset << ": one byte a character";
    if (codeset == "ISO-8859-5") {
      // Its codes 128 to 159 are the C1 controls.
      for (const char b : out) {
        EXPECT_FALSE(static_cast<unsigned char>(b) >= 0x80 && static_cast<unsigned char>(b) < 0xA0);
      }
    }
  }
}

TEST(OutputText, ASetOfNoKnownKindGetsPlainAscii) {
  EXPECT_EQ(ToCharset("Ы 1 ─"_cp, "NO-SUCH-SET"), "? 1 -");
}

TEST(OutputText, ArgumentsBecomeCodePage866WithQuestionMarks) {
  struct Case {
    std::string codeset;
    std::string text;
    std::string cp866;
  };
  const Case cases[] = {
      {"UTF-8", "Год 2001", std::string("Год 2001"_cp)},
      {"UTF-8", "\x1b[31m\x07", "?[31m?"},
      {"UTF-8",
       "a\xC2\x9B"
       "b",
       "a?b"},                 // the C1 control CSI
      {"UTF-8", "\xD0", "?"},  // a cut sequence
      {"UTF-8", "\xFF\xFEx", "??x"},
      {"UTF-8", "\xF0\x9F\x98\x80", "?"},  // a character beyond code page 866
      {"ANSI_X3.4-1968", "Ы\x7F", std::string("Ы"_cp) + "?"},
      {"KOI8-R", Bytes({0xF9, 0xD9, '1'}), std::string("Ыы1"_cp)},
      {"KOI8-R", Bytes({0x1B, '['}), "?["},
      {"ISO-8859-5", Bytes({0xCB, 0x9B}), std::string("Ы"_cp) + "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FromCharset(c.text, c.codeset), c.cp866) << c.codeset << " " << c.text;
  }
}

}  // namespace
}  // namespace orandelum
