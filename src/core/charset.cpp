#include "core/charset.hpp"

namespace orandelum {

namespace {

using charset_detail::kCp1251High;
using charset_detail::kIso8859Part5High;
using charset_detail::kKoi8RHigh;
using charset_detail::kKoi8UHigh;

constexpr int kSetCount = 7;

// The Unicode character that a host byte stands for in a single-byte set (or in plain ASCII), or
// 0 for a byte that is no character there: the controls below 32, 127, and the gaps of a set.
constexpr char32_t HostUnicode(HostCharset set, std::size_t byte) {
  if (byte < 32 || byte == 127) return 0;
  if (byte < 128) return static_cast<char32_t>(byte);
  const std::size_t high = byte - 128;
  switch (set) {
    case HostCharset::kKoi8R:
      return kKoi8RHigh[high];
    case HostCharset::kKoi8U:
      return kKoi8UHigh[high];
    case HostCharset::kCp866:
      return kCp866ToUnicode[byte];
    case HostCharset::kCp1251:
      return kCp1251High[high];
    case HostCharset::kIso8859_5:
      return kIso8859Part5High[high];
    case HostCharset::kUtf8:
    case HostCharset::kAscii:
      break;
  }
  return 0;
}

// The stand-in for a character the host set lacks: a line of the frame by its direction, a
// question mark for anything else.
constexpr char StandIn(char32_t c) {
  if (c == 0x2500 || c == 0x2550) return '-';  // ─ ═
  if (c == 0x2502 || c == 0x2551) return '|';  // │ ║
  if (c >= 0x2500 && c <= 0x256C) return '+';  // corners and joints
  return '?';
}

constexpr HostGlyph Utf8Glyph(char32_t c) {
  HostGlyph g;
  if (c < 0x80) {
    g.bytes[0] = static_cast<char>(c);
    g.size = 1;
  } else if (c < 0x800) {
    g.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    g.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    g.size = 2;
  } else {
    g.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    g.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    g.size = 3;
  }
  return g;
}

constexpr HostGlyph ByteGlyph(char byte) {
  HostGlyph g;
  g.bytes[0] = byte;
  g.size = 1;
  return g;
}

constexpr GlyphTable MakeGlyphs(HostCharset set) {
  GlyphTable table{};
  for (std::size_t code = 0; code < 256; ++code) {
    const char32_t c = kCp866ToUnicode[code];
    if (set == HostCharset::kUtf8) {
      table[code] = Utf8Glyph(c);
      continue;
    }
    table[code] = ByteGlyph(StandIn(c));
    for (std::size_t byte = 32; byte < 256; ++byte) {
      if (HostUnicode(set, byte) == c) {
        table[code] = ByteGlyph(static_cast<char>(byte));
        break;
      }
    }
  }
  return table;
}

// Built once, at the first use: a compile-time build takes more steps than every compiler allows.
const std::array<GlyphTable, kSetCount>& Glyphs() {
  static const std::array<GlyphTable, kSetCount> glyphs = {
      MakeGlyphs(HostCharset::kUtf8),   MakeGlyphs(HostCharset::kKoi8R),
      MakeGlyphs(HostCharset::kKoi8U),  MakeGlyphs(HostCharset::kCp866),
      MakeGlyphs(HostCharset::kCp1251), MakeGlyphs(HostCharset::kIso8859_5),
      MakeGlyphs(HostCharset::kAscii),
  };
  return glyphs;
}

// For each set and each byte 0x80 to 0xFF: the code page 866 code typed, or -1.
using DecodeTable = std::array<std::int16_t, 128>;

constexpr DecodeTable MakeDecode(HostCharset set) {
  DecodeTable table{};
  for (std::size_t high = 0; high < 128; ++high) {
    const char32_t c = HostUnicode(set, high + 128);
    const auto code = c == 0 ? std::nullopt : UnicodeToCp866(c);
    table[high] = code ? static_cast<std::int16_t>(*code) : std::int16_t{-1};
  }
  return table;
}

const std::array<DecodeTable, kSetCount>& Decoding() {
  static const std::array<DecodeTable, kSetCount> decoding = {
      MakeDecode(HostCharset::kUtf8),   MakeDecode(HostCharset::kKoi8R),
      MakeDecode(HostCharset::kKoi8U),  MakeDecode(HostCharset::kCp866),
      MakeDecode(HostCharset::kCp1251), MakeDecode(HostCharset::kIso8859_5),
      MakeDecode(HostCharset::kAscii),
  };
  return decoding;
}

// The codeset's name in capitals without '-', '_' or blanks: "ISO-8859-5" and "iso88595" alike.
std::string Normalised(std::string_view codeset) {
  std::string s;
  for (const char ch : codeset) {
    if (ch == '-' || ch == '_' || ch == ' ') continue;
    s += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
  }
  return s;
}

}  // namespace

HostCharset CharsetFromCodeset(std::string_view codeset) {
  const std::string name = Normalised(codeset);
  struct Known {
    std::string_view name;
    HostCharset set;
  };
  constexpr Known kKnown[] = {
      {"UTF8", HostCharset::kUtf8},
      // Plain ASCII: the C and POSIX locales, almost always on a UTF-8 terminal today.
      {"", HostCharset::kUtf8},
      {"ANSIX3.41968", HostCharset::kUtf8},
      {"ASCII", HostCharset::kUtf8},
      {"USASCII", HostCharset::kUtf8},
      {"KOI8R", HostCharset::kKoi8R},
      {"KOI8U", HostCharset::kKoi8U},
      {"IBM866", HostCharset::kCp866},
      {"CP866", HostCharset::kCp866},
      {"866", HostCharset::kCp866},
      {"CP1251", HostCharset::kCp1251},
      {"WINDOWS1251", HostCharset::kCp1251},
      {"MSCYRL", HostCharset::kCp1251},
      {"ISO88595", HostCharset::kIso8859_5},
      {"CYRILLIC", HostCharset::kIso8859_5},
  };
  for (const Known& k : kKnown) {
    if (name == k.name) return k.set;
  }
  return HostCharset::kAscii;
}

std::optional<std::string_view> CodesetOfLocaleName(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return std::nullopt;
  // The modifier, from the first '@', holds no codeset.
  const std::string_view before_modifier = name.substr(0, name.find('@'));
  const std::size_t dot = before_modifier.find('.');
  if (dot == std::string_view::npos || dot + 1 == before_modifier.size()) return std::nullopt;
  return before_modifier.substr(dot + 1);
}

std::string_view CharsetName(HostCharset set) {
  switch (set) {
    case HostCharset::kUtf8:
      return "UTF-8";
    case HostCharset::kKoi8R:
      return "KOI8-R";
    case HostCharset::kKoi8U:
      return "KOI8-U";
    case HostCharset::kCp866:
      return "IBM866";
    case HostCharset::kCp1251:
      return "CP1251";
    case HostCharset::kIso8859_5:
      return "ISO-8859-5";
    case HostCharset::kAscii:
      return "ASCII";
  }
  return "ASCII";
}

const GlyphTable& GlyphsFor(HostCharset set) {
  return Glyphs()[static_cast<std::size_t>(set)];
}

std::string EncodeText(std::string_view cp866, HostCharset set) {
  const GlyphTable& glyphs = GlyphsFor(set);
  std::string out;
  out.reserve(cp866.size() * (set == HostCharset::kUtf8 ? 2 : 1));
  for (const char ch : cp866) out += glyphs[static_cast<std::uint8_t>(ch)].View();
  return out;
}

std::optional<std::uint8_t> DecodeHostByte(std::uint8_t byte, HostCharset set) {
  if (byte < 128) return std::nullopt;
  const std::int16_t code = Decoding()[static_cast<std::size_t>(set)][byte - 128u];
  if (code < 0) return std::nullopt;
  return static_cast<std::uint8_t>(code);
}

Utf8Char DecodeUtf8(std::string_view s) {
  const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return {1, b0};
  if (continuation(b0)) return {1, std::nullopt};
  std::size_t len = 0;
  char32_t c = 0;
  if (b0 < 0xE0) {
    len = 2;
    c = b0 & 0x1F;
  } else if (b0 < 0xF0) {
    len = 3;
    c = b0 & 0x0F;
  } else if (b0 < 0xF8) {
    len = 4;
    c = b0 & 0x07;
  } else {
    return {1, std::nullopt};
  }
  for (std::size_t k = 1; k < len; ++k) {
    if (k >= s.size()) return {0, std::nullopt};
    const unsigned char b = byte(k);
    if (!continuation(b)) return {k, std::nullopt};  // cut short: the next byte starts anew
    c = (c << 6) | (b & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    return {len, std::nullopt};
  }
  return {len, c};
}

std::string DecodeText(std::string_view text, HostCharset set) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    std::optional<std::uint8_t> code;
    std::size_t used = 1;
    if (b < 0x80) {
      if (b >= 32 && b != 127) code = b;
    } else if (IsSingleByte(set)) {
      code = DecodeHostByte(b, set);
    } else {
      const Utf8Char u = DecodeUtf8(text.substr(i));
      used = u.used == 0 ? text.size() - i : u.used;  // a character cut short by the text's end
      if (u.c) code = UnicodeToCp866(*u.c);
    }
    out += code ? static_cast<char>(*code) : '?';
    i += used;
  }
  return out;
}

}  // namespace orandelum
