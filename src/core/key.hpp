#pragma once
// A key as a PC keyboard delivers it: a character code (code page 866, or 0 for a key without a
// character) and a scan code. ReadKey gives the character code alone; PollKey gives one character
// for a key with a character, or 0 and the scan code for a key without one.

#include <cstdint>

namespace orandelum {

struct Key {
  std::uint8_t code = 0;  // code page 866 character, or 0 for a key without a character
  std::uint8_t scan = 0;  // PC scan code of a key without a character

  friend bool operator==(const Key&, const Key&) = default;
};

// Scan codes of the keys without a character that the program tells apart.
namespace scan {
inline constexpr std::uint8_t kBreak = 0;  // Ctrl+Break: the two characters 0 and 0
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPageDown = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kCtrlPageUp = 132;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
// A key without a character that the PC keyboard has no scan code for (an unknown escape
// sequence, a character outside code page 866, a malformed byte). Never 0, so that it is never
// taken for Ctrl+Break.
inline constexpr std::uint8_t kUnknown = 255;
}  // namespace scan

inline constexpr Key CharKey(std::uint8_t code) {
  return Key{code, 0};
}
inline constexpr Key ExtendedKey(std::uint8_t scan_code) {
  return Key{0, scan_code};
}

// Whether the key breaks off the program, at a line prompt or while a tone waits: Ctrl+C or
// Ctrl+Break.
inline constexpr bool IsBreakKey(Key key) {
  return key == CharKey(3) || key == ExtendedKey(scan::kBreak);
}

}  // namespace orandelum
