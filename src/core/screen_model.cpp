#include "core/screen_model.hpp"

#include <algorithm>

namespace orandelum {

ScreenModel::ScreenModel() {
  cells_.fill(Cell{' ', 7, 0});
}

void ScreenModel::ClearScreen() {
  cells_.fill(Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
  printed_.reset();
  row_ = 1;
  column_ = 1;
}

void ScreenModel::SetColor(int fg) {
  fg_ = fg & 0x0F;
}

void ScreenModel::SetColor(int fg, int bg) {
  fg_ = fg & 0x0F;
  bg_ = bg & 0x07;
}

void ScreenModel::Locate(int row) {
  row_ = std::clamp(row, 1, kRows);
}

void ScreenModel::Locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

void ScreenModel::FitText(std::size_t length) {
  if (column_ != 1 && length > static_cast<std::size_t>(kColumns + 1 - column_)) EndLine();
}

void ScreenModel::PutChar(std::uint8_t ch) {
  if (column_ > kColumns) EndLine();
  const std::size_t i = Index(row_, column_);
  cells_[i] = Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  printed_.set(i);
  ++column_;
}

void ScreenModel::EndLine() {
  if (row_ >= kScrollBottom) {
    ScrollUp();
    row_ = kScrollBottom;
  } else {
    ++row_;
  }
  column_ = 1;
}

void ScreenModel::ScrollUp() {
  const auto row_start = [this](int row) {
    return cells_.begin() + static_cast<std::ptrdiff_t>(row - 1) * kColumns;
  };
  std::copy(row_start(2), row_start(kScrollBottom + 1), row_start(1));
  std::fill(row_start(kScrollBottom), row_start(kScrollBottom + 1),
            Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
  printed_.reset();
  ++scrolls_;
}

bool ScreenModel::NextPutOverprints() const {
  if (column_ > kColumns) {
    // The write goes to column 1 of the next row, or of row 24 after a scroll, which clears the
    // marks.
    if (row_ >= kScrollBottom) return false;
    return printed_.test(Index(row_ + 1, 1));
  }
  return printed_.test(Index(row_, column_));
}

std::string ScreenModel::RowText(int row) const {
  std::string text(kColumns, ' ');
  for (int c = 1; c <= kColumns; ++c) text[c - 1] = static_cast<char>(At(row, c).ch);
  return text;
}

}  // namespace orandelum
