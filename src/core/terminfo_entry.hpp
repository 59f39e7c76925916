#pragma once
// A compiled terminfo entry, as the terminfo database holds it (the format of term(5): the
// 16-bit legacy form and the 32-bit number form, each with its section of extended, user-named
// capabilities), and the capabilities the renderer needs from it. Bytes in, values out: finding
// and reading the entry's file is the host's.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/terminal_caps.hpp"

namespace orandelum {

// The positions of the predefined capabilities this program reads, in terminfo's fixed order.
namespace terminfo {
inline constexpr int kGenericType = 6;               // gn
inline constexpr int kHardCopy = 7;                  // hc
inline constexpr int kBackColourErase = 28;          // bce
inline constexpr int kMaxColours = 13;               // colors
inline constexpr int kCursorAddress = 10;            // cup
inline constexpr int kCursorInvisible = 13;          // civis
inline constexpr int kCursorNormal = 16;             // cnorm
inline constexpr int kEraseLine = 6;                 // el
inline constexpr int kColumnAddress = 8;             // hpa
inline constexpr int kEraseCharacters = 37;          // ech
inline constexpr int kRepeatCharacter = 121;         // rep
inline constexpr int kRestoreCursor = 126;           // rc
inline constexpr int kSaveCursor = 128;              // sc
inline constexpr std::size_t kLargestEntry = 32768;  // the largest entry terminfo itself reads
}  // namespace terminfo

class TerminfoEntry {
 public:
  // The entry in `bytes`, or nothing when they are not a whole, well-formed compiled entry (among
  // others, one whose numbers are of the other width than its header says). A damaged extended
  // part alone is left out and the rest of the entry kept, where the terminfo library refuses
  // the whole entry. The views it gives point into `bytes`, which must outlive it.
  static std::optional<TerminfoEntry> Parse(std::span<const std::uint8_t> bytes);

  // A predefined boolean: false when absent, cancelled or beyond the entry's table.
  [[nodiscard]] bool Flag(int index) const;
  // A predefined number: nothing when absent or cancelled.
  [[nodiscard]] std::optional<std::int32_t> Number(int index) const;
  // A predefined string: nothing when absent or cancelled.
  [[nodiscard]] std::optional<std::string_view> String(int index) const;
  // An extended, user-named boolean ("Tc"): false when absent or cancelled.
  [[nodiscard]] bool ExtendedFlag(std::string_view name) const;
  // An extended number ("RGB" in some entries): nothing when absent or cancelled.
  [[nodiscard]] std::optional<std::int32_t> ExtendedNumber(std::string_view name) const;
  // An extended string capability by its name ("Ss"): nothing when absent or cancelled.
  [[nodiscard]] std::optional<std::string_view> ExtendedString(std::string_view name) const;

 private:
  // The position of the extended capability `name` among the `count` names from `first` (the
  // flags' names come first, then the numbers', then the strings').
  [[nodiscard]] std::optional<std::size_t> ExtendedIndex(std::string_view name, std::size_t first,
                                                         std::size_t count) const;

  // Views of the entry's sections; a capability is worked out from them when it is asked for.
  std::span<const std::uint8_t> flags_;
  std::span<const std::uint8_t> numbers_;
  std::size_t number_width_ = 2;
  std::span<const std::uint8_t> string_offsets_;
  std::span<const std::uint8_t> string_table_;
  // The extended capabilities: the flags' and the numbers' values, the strings' offsets, the
  // offsets of every name (flags, numbers, then strings), and the table holding the strings'
  // values then the names.
  std::span<const std::uint8_t> extended_flags_;
  std::span<const std::uint8_t> extended_numbers_;
  std::span<const std::uint8_t> extended_value_offsets_;
  std::span<const std::uint8_t> extended_name_offsets_;
  std::span<const std::uint8_t> extended_values_;
  std::span<const std::uint8_t> extended_names_;
};

// What the renderer needs to know of a terminal of type `type` described by `entry`.
TerminalCaps CapsOfEntry(const TerminfoEntry& entry, std::string_view type);

}  // namespace orandelum
