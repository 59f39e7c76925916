#pragma once
// UTF-8, both ways: the one codec of the program, for the texts written in the sources (turned
// into code page 866 at compile time), the terminal's output and the bytes typed or given on the
// command line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orandelum {

// The UTF-8 form of one character: one to four bytes.
struct Utf8Bytes {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;

  [[nodiscard]] constexpr std::string_view View() const { return {bytes.data(), size}; }
};

// The UTF-8 form of a Unicode character (a surrogate or a value beyond 0x10FFFF is not one; the
// caller gives none).
constexpr Utf8Bytes EncodeUtf8(char32_t c) {
  Utf8Bytes u;
  const auto byte = [](char32_t v) { return static_cast<char>(static_cast<unsigned char>(v)); };
  if (c < 0x80) {
    u.bytes = {byte(c)};
    u.size = 1;
  } else if (c < 0x800) {
    u.bytes = {byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))};
    u.size = 2;
  } else if (c < 0x10000) {
    u.bytes = {byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))};
    u.size = 3;
  } else {
    u.bytes = {byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)),
               byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))};
    u.size = 4;
  }
  return u;
}

// One UTF-8 character at the front of `s` (which is not empty): the bytes it takes (0 when more
// bytes are needed to tell) and the character, or nothing when the bytes are malformed (an
// overlong form, a surrogate, a stray continuation byte or one cut short; `used` then covers the
// bytes that belong to no other character).
struct Utf8Char {
  std::size_t used = 0;
  std::optional<char32_t> c;
};

constexpr Utf8Char DecodeUtf8(std::string_view s) {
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
  constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    return {len, std::nullopt};
  }
  return {len, c};
}

}  // namespace orandelum
