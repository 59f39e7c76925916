#include "core/terminfo_entry.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace orandelum {

namespace {

constexpr int kLegacyMagic = 0432;  // numbers of 16 bits
constexpr int kWideMagic = 01036;   // numbers of 32 bits
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kExtendedHeaderSize = 10;

// A forward reader over the entry's bytes, every step checked against their end.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[nodiscard]] std::size_t Position() const { return position_; }
  [[nodiscard]] bool Has(std::size_t count) const { return bytes_.size() - position_ >= count; }

  // Takes `count` bytes, or nothing when fewer are left.
  std::optional<std::span<const std::uint8_t>> Take(std::size_t count) {
    if (!Has(count)) return std::nullopt;
    const auto taken = bytes_.subspan(position_, count);
    position_ += count;
    return taken;
  }

  // Sections start on an even byte.
  void AlignToEven() {
    if (position_ % 2 != 0 && Has(1)) ++position_;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

std::int32_t Signed16(std::span<const std::uint8_t> bytes, std::size_t index) {
  const auto value = static_cast<std::uint16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
  return static_cast<std::int16_t>(value);
}

std::int32_t Signed32(std::span<const std::uint8_t> bytes, std::size_t index) {
  const std::uint32_t value = static_cast<std::uint32_t>(bytes[4 * index]) |
                              (static_cast<std::uint32_t>(bytes[4 * index + 1]) << 8) |
                              (static_cast<std::uint32_t>(bytes[4 * index + 2]) << 16) |
                              (static_cast<std::uint32_t>(bytes[4 * index + 3]) << 24);
  return static_cast<std::int32_t>(value);
}

// The counts of a section's header, none negative; nothing when one is.
template <std::size_t N>
std::optional<std::array<std::size_t, N>> Counts(std::span<const std::uint8_t> header) {
  std::array<std::size_t, N> counts{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::int32_t value = Signed16(header, i);
    if (value < 0) return std::nullopt;
    counts[i] = static_cast<std::size_t>(value);
  }
  return counts;
}

// Numbers of 16 or 32 bits; negative ones are absent (-1) or cancelled (-2).
std::optional<std::vector<std::optional<std::int32_t>>> ReadNumbers(Cursor& cursor,
                                                                    std::size_t count,
                                                                    std::size_t width) {
  const auto bytes = cursor.Take(count * width);
  if (!bytes) return std::nullopt;
  std::vector<std::optional<std::int32_t>> numbers(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t value = width == 2 ? Signed16(*bytes, i) : Signed32(*bytes, i);
    if (value >= 0) numbers[i] = value;
  }
  return numbers;
}

// The string that starts at `offset` of `table`; nothing for a negative offset (absent or
// cancelled), one beyond the table, or one without its terminating NUL inside it.
std::optional<std::string_view> StringAt(std::span<const std::uint8_t> table, std::int32_t offset) {
  if (offset < 0 || static_cast<std::size_t>(offset) >= table.size()) return std::nullopt;
  const auto* start = reinterpret_cast<const char*>(table.data()) + offset;  // NOLINT
  const std::size_t room = table.size() - static_cast<std::size_t>(offset);
  const void* end = std::memchr(start, '\0', room);
  if (end == nullptr) return std::nullopt;
  return std::string_view(start, static_cast<std::size_t>(static_cast<const char*>(end) - start));
}

}  // namespace

std::optional<TerminfoEntry> TerminfoEntry::Parse(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > terminfo::kLargestEntry) return std::nullopt;
  Cursor cursor(bytes);
  const auto header = cursor.Take(kHeaderSize);
  if (!header) return std::nullopt;
  const std::int32_t magic = Signed16(*header, 0);
  if (magic != kLegacyMagic && magic != kWideMagic) return std::nullopt;
  const std::size_t width = magic == kLegacyMagic ? 2 : 4;
  const auto counts = Counts<5>(header->subspan(2));
  if (!counts) return std::nullopt;
  const auto [name_size, flag_count, number_count, string_count, table_size] = *counts;

  TerminfoEntry entry;
  if (!cursor.Take(name_size)) return std::nullopt;
  const auto flags = cursor.Take(flag_count);
  if (!flags) return std::nullopt;
  entry.flags_.assign(flags->begin(), flags->end());
  cursor.AlignToEven();
  auto numbers = ReadNumbers(cursor, number_count, width);
  if (!numbers) return std::nullopt;
  entry.numbers_ = std::move(*numbers);
  const auto offsets = cursor.Take(2 * string_count);
  const auto table = cursor.Take(table_size);
  if (!offsets || !table) return std::nullopt;
  entry.strings_.resize(string_count);
  for (std::size_t i = 0; i < string_count; ++i) {
    entry.strings_[i] = StringAt(*table, Signed16(*offsets, i));
  }

  // The extended capabilities, when the entry has them. A damaged extended section is left out;
  // the predefined capabilities still hold.
  cursor.AlignToEven();
  const auto extended_header = cursor.Take(kExtendedHeaderSize);
  if (!extended_header) return entry;
  const auto extended_counts = Counts<5>(*extended_header);
  if (!extended_counts) return entry;
  const auto [extended_flags, extended_numbers, extended_strings, items, extended_table_size] =
      *extended_counts;
  (void)items;
  if (!cursor.Take(extended_flags)) return entry;
  cursor.AlignToEven();
  if (!cursor.Take(extended_numbers * width)) return entry;
  const std::size_t name_count = extended_flags + extended_numbers + extended_strings;
  const auto value_offsets = cursor.Take(2 * extended_strings);
  const auto name_offsets = cursor.Take(2 * name_count);
  const auto extended_table = cursor.Take(extended_table_size);
  if (!value_offsets || !name_offsets || !extended_table) return entry;

  // The values come first in the table, then the names, whose offsets count from the end of
  // the values.
  std::vector<std::optional<std::string_view>> values(extended_strings);
  std::size_t names_start = 0;
  for (std::size_t i = 0; i < extended_strings; ++i) {
    values[i] = StringAt(*extended_table, Signed16(*value_offsets, i));
    if (values[i]) names_start += values[i]->size() + 1;
  }
  if (names_start > extended_table->size()) return entry;
  const auto names = extended_table->subspan(names_start);
  for (std::size_t i = 0; i < extended_strings; ++i) {
    const auto name =
        StringAt(names, Signed16(*name_offsets, extended_flags + extended_numbers + i));
    if (name) entry.extended_strings_.push_back({*name, values[i]});
  }
  return entry;
}

bool TerminfoEntry::Flag(int index) const {
  // 1 is set; 0 is not, and -2 (cancelled) is not either.
  return index >= 0 && static_cast<std::size_t>(index) < flags_.size() && flags_[index] == 1;
}

std::optional<std::int32_t> TerminfoEntry::Number(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= numbers_.size()) return std::nullopt;
  return numbers_[index];
}

std::optional<std::string_view> TerminfoEntry::String(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= strings_.size()) return std::nullopt;
  return strings_[index];
}

std::optional<std::string_view> TerminfoEntry::ExtendedString(std::string_view name) const {
  for (const Named& n : extended_strings_) {
    if (n.name == name) return n.value;
  }
  return std::nullopt;
}

TerminalCaps CapsOfEntry(const TerminfoEntry& entry, std::string_view type) {
  using namespace terminfo;
  TerminalCaps caps;
  caps.back_colour_erase = entry.Flag(kBackColourErase);
  caps.colours = std::max<std::int32_t>(entry.Number(kMaxColours).value_or(0), 0);
  caps.cursor_addressing = entry.String(kCursorAddress).has_value() && !entry.Flag(kHardCopy) &&
                           !entry.Flag(kGenericType);
  const auto hide = entry.String(kCursorInvisible);
  const auto show = entry.String(kCursorNormal);
  caps.cursor_visibility = hide.has_value() && show.has_value();
  if (entry.ExtendedString("Ss").has_value()) {
    caps.cursor_shape = CursorShapeStyle::kDecscusr;
  } else if ((show && show->find("\x1b[?0c") != std::string_view::npos) ||
             type.starts_with("linux")) {
    // The Linux console sets its cursor's size with "ESC [ ? n c".
    caps.cursor_shape = CursorShapeStyle::kLinux;
  } else {
    caps.cursor_shape = CursorShapeStyle::kNone;
  }
  return caps;
}

}  // namespace orandelum
