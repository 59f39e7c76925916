#include "cli/output_text.hpp"

#include <langinfo.h>

#include <clocale>
#include <cstdint>
#include <optional>

#include "core/charset.hpp"
#include "core/cp866.hpp"

namespace orandelum {

namespace {

// The length of the UTF-8 sequence at the start of `text` (at least 1).
std::size_t Utf8Length(std::string_view text) {
  const auto b = static_cast<unsigned char>(text[0]);
  std::size_t n = 1;
  if ((b & 0xE0) == 0xC0) n = 2;
  if ((b & 0xF0) == 0xE0) n = 3;
  if ((b & 0xF8) == 0xF0) n = 4;
  std::size_t i = 1;
  while (i < n && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Code page 866 text of UTF-8 text, '?' for what the code page lacks, for controls and for broken
// sequences.
std::string Cp866FromUtf8(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = Utf8Length(text.substr(i));
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::optional<char32_t> c;
    if (n == 1 && b0 < 0x80) {
      c = b0;
    } else if (n >= 2) {
      const std::size_t expected = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 4;
      if (n == expected) {
        char32_t v = b0 & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) v = (v << 6) | (text[i + k] & 0x3F);
        c = v;
      }
    }
    const auto code = c ? UnicodeToCp866(*c) : std::nullopt;
    out += code ? static_cast<char>(*code) : '?';
    i += n;
  }
  return out;
}

}  // namespace

const std::string& LocaleCodeset() {
  static const std::string codeset = [] {
    std::setlocale(LC_CTYPE, "");
    const char* name = nl_langinfo(CODESET);
    return std::string(name != nullptr ? name : "");
  }();
  return codeset;
}

std::string ToOutputText(std::string_view cp866) {
  return ToCharset(cp866, LocaleCodeset());
}

std::string ToCharset(std::string_view cp866, const std::string& codeset) {
  // The terminal's own tables: every code page 866 byte, control glyphs included, becomes its
  // character in the set, or a visible stand-in where the set lacks it.
  return EncodeText(cp866, CharsetFromCodeset(codeset));
}

std::string FromArgumentText(std::string_view text) {
  return FromCharset(text, LocaleCodeset());
}

std::string FromCharset(std::string_view text, const std::string& codeset) {
  const HostCharset set = CharsetFromCodeset(codeset);
  if (!IsSingleByte(set)) return Cp866FromUtf8(text);
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<std::uint8_t>(c);
    std::optional<std::uint8_t> code;
    if (b >= 0x80) {
      code = DecodeHostByte(b, set);
    } else if (b >= 32 && b != 127) {
      code = b;
    }
    out += code ? static_cast<char>(*code) : '?';
  }
  return out;
}

}  // namespace orandelum
