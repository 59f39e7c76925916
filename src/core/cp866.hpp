#pragma once
// Code page 866: the character set of every text the program holds.
//
// Texts are written in the sources as readable UTF-8 and turned into code page 866 bytes at
// compile time with the _cp suffix: "Заповеди:"_cp. A character that the code page lacks stops
// the build, so no such character can ever reach the screen.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/utf8.hpp"

namespace orandelum {

// The Unicode character shown for each code page 866 byte. Codes below 32 and code 127 are shown
// as their glyphs (☺ ☻ ♥ ... ⌂), so no byte the program holds is a control character on screen;
// code 0 is shown as a blank.
inline constexpr std::array<char32_t, 256> kCp866ToUnicode = [] {
  std::array<char32_t, 256> t{};
  constexpr char32_t kLow[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  for (std::size_t i = 0; i < 32; ++i) t[i] = kLow[i];
  for (std::size_t i = 32; i < 127; ++i) t[i] = static_cast<char32_t>(i);
  t[127] = 0x2302;
  for (std::size_t i = 0; i < 48; ++i) t[0x80 + i] = static_cast<char32_t>(0x0410 + i);  // А..п
  constexpr char32_t kBox[48] = {0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
                                 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
                                 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
                                 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
                                 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
                                 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};
  for (std::size_t i = 0; i < 48; ++i) t[0xB0 + i] = kBox[i];
  for (std::size_t i = 0; i < 16; ++i) t[0xE0 + i] = static_cast<char32_t>(0x0440 + i);  // р..я
  constexpr char32_t kTail[16] = {0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
                                  0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};
  for (std::size_t i = 0; i < 16; ++i) t[0xF0 + i] = kTail[i];
  return t;
}();

// The code page 866 code of a Unicode character that can be typed or stored as text (codes 32 to
// 255 but 127), or nothing when the code page lacks it.
constexpr std::optional<std::uint8_t> UnicodeToCp866(char32_t c) {
  if (c >= 32 && c < 127) return static_cast<std::uint8_t>(c);
  for (std::size_t i = 128; i < 256; ++i) {
    if (kCp866ToUnicode[i] == c) return static_cast<std::uint8_t>(i);
  }
  return std::nullopt;
}

namespace cp866_detail {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&s)[N]) {  // NOLINT(google-explicit-constructor)
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

template <std::size_t N>
struct Encoded {
  char bytes[N]{};
  std::size_t size = 0;
};

// Runs only during constant evaluation: a literal that is not valid UTF-8 or that holds a
// character outside code page 866 (or a control character) reaches a throw and fails to compile.
template <Utf8Literal S>
consteval auto Encode() {
  Encoded<sizeof(S.bytes)> out{};
  constexpr std::size_t kLen = sizeof(S.bytes) - 1;  // without the terminating NUL
  constexpr std::string_view kText(S.bytes, kLen);
  std::size_t i = 0;
  while (i < kLen) {
    const Utf8Char u = DecodeUtf8(kText.substr(i));
    if (u.used == 0) throw "truncated UTF-8 sequence";
    if (!u.c) throw "malformed UTF-8 sequence";
    i += u.used;
    const char32_t c = *u.c;
    const auto code = UnicodeToCp866(c);
    if (!code) throw "character outside code page 866 (or a control character)";
    out.bytes[out.size++] = static_cast<char>(*code);
  }
  return out;
}

template <Utf8Literal S>
inline constexpr auto kEncoded = Encode<S>();

}  // namespace cp866_detail

namespace literals {

// "текст"_cp: the code page 866 bytes of a UTF-8 literal, as a view of static storage.
template <cp866_detail::Utf8Literal S>
constexpr std::string_view operator""_cp() {
  return {cp866_detail::kEncoded<S>.bytes, cp866_detail::kEncoded<S>.size};
}

}  // namespace literals

}  // namespace orandelum
