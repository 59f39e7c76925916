#include "core/quoted_text.hpp"

#include <array>
#include <charconv>
#include <cstdint>

namespace orandelum {

namespace {

bool IsControlByte(std::uint8_t b) {
  return b < 32 || b == 127;
}

bool IsC1Control(char32_t c) {
  return c >= 0x80 && c <= 0x9F;
}

void AppendHexBytes(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    std::array<char, 2> hex = {'0', '0'};
    std::to_chars(hex.data() + (b < 16 ? 1 : 0), hex.data() + hex.size(), b, 16);
    out += "\\x";
    for (const char h : hex) out += h >= 'a' ? static_cast<char>(h - 'a' + 'A') : h;
  }
}

}  // namespace

std::string QuotedText(std::string_view text, HostCharset set) {
  std::string shown;
  bool cut = false;
  std::size_t i = 0;
  while (i < text.size()) {
    // One character of the text, and how it is shown.
    const auto b = static_cast<std::uint8_t>(text[i]);
    std::size_t used = 1;
    // In a set of single bytes, 0x80 to 0x9F stand for characters (code page 866's capitals,
    // KOI8-R's lines), but a terminal that acts on 8-bit controls takes them for C1 controls.
    bool as_bytes = IsControlByte(b) || (IsSingleByte(set) && IsC1Control(b));
    if (b >= 0x80 && !IsSingleByte(set)) {
      const Utf8Char u = DecodeUtf8(text.substr(i));
      used = u.used == 0 ? text.size() - i : u.used;  // a character cut short by the text's end
      as_bytes = !u.c || IsC1Control(*u.c);
    }
    const std::string_view character = text.substr(i, used);
    std::string piece;
    if (as_bytes) {
      AppendHexBytes(piece, character);
    } else {
      piece = DecodeText(character, set);
    }
    if (shown.size() + piece.size() > kLongestQuoted) {
      cut = true;
      break;
    }
    shown += piece;
    i += used;
  }
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal put before a
  // string with +.
  std::string quoted(1, '\'');
  quoted += shown;
  quoted += '\'';
  if (cut) quoted += "...";
  return quoted;
}

}  // namespace orandelum
