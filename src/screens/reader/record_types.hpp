#pragma once
// The records from which menus and text pages are drawn: constant data only.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/screen_name.hpp"
#include "ui/hint_line.hpp"
#include "ui/palette.hpp"

namespace orandelum {

inline constexpr std::uint8_t kEsc = 27;

struct KeyTarget {
  std::uint8_t code;
  ScreenName next;
};

struct MenuItem {
  std::string_view text;  // code page 866
  int color = kContentColor;
};

struct MenuRecord {
  ScreenName name;
  std::string_view title;
  int title_column;
  std::string_view rule;
  int item_column;
  std::span<const MenuItem> items;
  Hint hint;
  std::span<const KeyTarget> keys;
  // The contents menu chooses the title colour before it clears the screen.
  bool color_before_clear = false;
};

struct Block {
  int start_row;
  int color;
  std::span<const std::string_view> lines;
};

struct PageRecord {
  ScreenName name;
  std::string_view title;
  int title_column;
  std::string_view rule;
  std::span<const Block> body;
  Hint hint;
  std::span<const KeyTarget> keys;
};

// The menus and pages of one part of the reader, as its file defines them.
struct ReaderRecords {
  std::span<const MenuRecord> menus = {};
  std::span<const PageRecord> pages = {};
};

// The screen that a key leads to, or nothing when the table does not hold it.
constexpr std::optional<ScreenName> Lookup(std::span<const KeyTarget> keys, int code) {
  for (const auto& k : keys) {
    if (k.code == code) return k.next;
  }
  return std::nullopt;
}

}  // namespace orandelum
