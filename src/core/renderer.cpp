#include "core/renderer.hpp"

#include <algorithm>

#include "core/cp866.hpp"

namespace orandelum {

namespace {

// The SGR colour number (0-7 after 30, 40 or 90) of each palette colour 0-7: the palette counts
// black, blue, green, cyan, red, magenta, brown, light grey; SGR counts black, red, green,
// yellow, blue, magenta, cyan, white.
constexpr std::array<int, 8> kSgrColor = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kDefaultBackground = 49;

// A change of fewer bytes than this is always sent cell by cell.
constexpr std::size_t kRepaintWorthTrying = 64;

constexpr std::string_view kRestore = "\x1b[0m\x1b[?25h\x1b[0 q";

void AppendNumber(int n, std::string& out) {
  char digits[12];
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out += digits[--len];
}

// Cursor forward by n columns (nothing for 0).
void AppendForward(int n, std::string& out) {
  if (n <= 0) return;
  out += "\x1b[";
  if (n > 1) AppendNumber(n, out);
  out += 'C';
}

void AppendBack(int n, std::string& out) {
  out += "\x1b[";
  if (n > 1) AppendNumber(n, out);
  out += 'D';
}

void AppendPosition(int row, int column, std::string& out) {
  out += "\x1b[";
  if (row > 1 || column > 1) {
    if (row > 1) AppendNumber(row, out);
    if (column > 1) {
      out += ';';
      AppendNumber(column, out);
    }
  }
  out += 'H';
}

int Index(int row, int column) {
  return (row - 1) * kColumns + (column - 1);
}

}  // namespace

Renderer::Renderer(RenderOptions options) : options_(options) {}

void Renderer::Invalidate() {
  valid_ = false;
  pen_known_ = false;
  cursor_known_ = false;
  wrap_pending_ = false;
  cursor_visible_ = Known::kUnknown;
  shape_known_ = false;
}

void Renderer::SetOptions(RenderOptions options) {
  options_ = options;
  Invalidate();
}

std::string_view Renderer::RestoreSequence() {
  return kRestore;
}

void Renderer::AppendRestore(std::string& out) {
  out += kRestore;
  pen_known_ = false;
  cursor_visible_ = Known::kYes;
  shape_known_ = false;
}

int Renderer::VisibleRows() const {
  return std::clamp(options_.rows, 0, kRows);
}

int Renderer::VisibleColumns() const {
  return std::clamp(options_.columns, 0, kColumns);
}

Renderer::Pen Renderer::PenOf(int fg, int bg) const {
  Pen pen;
  const int colour = kSgrColor[static_cast<std::size_t>(fg & 7)];
  if (fg < 8) {
    pen.fg = 30 + colour;
  } else if (options_.eight_colors) {
    pen.fg = 30 + colour;
    pen.bold = true;
  } else {
    pen.fg = 90 + colour;
  }
  pen.bg = bg < 0 ? kDefaultBackground : 40 + kSgrColor[static_cast<std::size_t>(bg & 7)];
  return pen;
}

void Renderer::SetPen(const Pen& pen, std::string& out) {
  if (pen_known_ && pen == pen_) return;
  out += "\x1b[";
  bool first = true;
  const auto param = [&](int n) {
    if (!first) out += ';';
    first = false;
    AppendNumber(n, out);
  };
  if (!pen_known_) {
    // From an unknown state every other attribute is reset first.
    param(0);
    if (pen.bold) param(1);
    param(pen.fg);
    param(pen.bg);
  } else {
    if (pen.bold != pen_.bold) param(pen.bold ? 1 : 22);
    if (pen.fg != pen_.fg) param(pen.fg);
    if (pen.bg != pen_.bg) param(pen.bg);
  }
  out += 'm';
  pen_ = pen;
  pen_known_ = true;
}

void Renderer::MoveTo(int row, int column, std::string& out) {
  if (cursor_known_ && !wrap_pending_ && row == cursor_row_ && column == cursor_column_) return;
  std::string best;
  AppendPosition(row, column, best);
  if (cursor_known_) {
    const auto consider = [&best](const std::string& candidate) {
      if (candidate.size() < best.size()) best = candidate;
    };
    std::string candidate;
    if (row == cursor_row_ && !wrap_pending_ && column > cursor_column_) {
      AppendForward(column - cursor_column_, candidate);
      consider(candidate);
      // Writing the cells in between again, when they need no colour change, may be shorter.
      candidate.clear();
      bool same_pen = pen_known_;
      for (int c = cursor_column_; c < column && same_pen; ++c) {
        const Cell& cell = shown_[static_cast<std::size_t>(Index(row, c))];
        same_pen = PenOf(cell.fg, cell.bg) == pen_;
        char utf8[4];
        candidate.append(utf8, AppendUtf8(cell.ch, utf8));
      }
      if (same_pen) consider(candidate);
    }
    if (row == cursor_row_ && (wrap_pending_ || column < cursor_column_)) {
      // One character assigned, not a string: GCC 12 at -O3 warns falsely (-Wrestrict) on
      // assigning the literal "\r" here.
      candidate.assign(1, '\r');
      AppendForward(column - 1, candidate);
      consider(candidate);
      if (!wrap_pending_) {
        candidate.clear();
        AppendBack(cursor_column_ - column, candidate);
        consider(candidate);
      }
    }
    if (row > cursor_row_ && row - cursor_row_ <= 3) {
      // A carriage return before the line feeds: it also ends a pending wrap, and it keeps the
      // move right where the terminal turns a line feed into a new line.
      candidate.assign(1, '\r');
      candidate.append(static_cast<std::size_t>(row - cursor_row_), '\n');
      AppendForward(column - 1, candidate);
      consider(candidate);
    }
  }
  out += best;
  cursor_row_ = row;
  cursor_column_ = column;
  cursor_known_ = true;
  wrap_pending_ = false;
}

void Renderer::PutCell(int row, int column, const Cell& cell, std::string& out) {
  MoveTo(row, column, out);
  SetPen(PenOf(cell.fg, cell.bg), out);
  char utf8[4];
  out.append(utf8, AppendUtf8(cell.ch, utf8));
  shown_[static_cast<std::size_t>(Index(row, column))] = cell;
  if (column >= options_.columns) {
    // The terminal holds the cursor on its last column until the next character; a move must
    // come first so that nothing wraps or scrolls.
    wrap_pending_ = true;
  } else {
    ++cursor_column_;
  }
}

void Renderer::Repaint(const ScreenModel& model, std::string& out) {
  const int rows = VisibleRows();
  const int columns = VisibleColumns();
  // Clear in the colour pair of most blank cells, so that only the others need to be sent.
  constexpr std::size_t kPairs = std::size_t{16} * 8;
  std::array<int, kPairs> blanks{};
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      const Cell& cell = model.At(r, c);
      if (cell.ch == ' ') {
        ++blanks[static_cast<std::size_t>(cell.fg & 15) * 8 +
                 static_cast<std::size_t>(cell.bg & 7)];
      }
    }
  }
  Cell clear{' ', static_cast<std::uint8_t>(model.Foreground()),
             static_cast<std::uint8_t>(model.Background())};
  const auto most = std::max_element(blanks.begin(), blanks.end());
  if (*most > 0) {
    const auto pair = static_cast<int>(most - blanks.begin());
    clear.fg = static_cast<std::uint8_t>(pair / 8);
    clear.bg = static_cast<std::uint8_t>(pair % 8);
  }
  pen_known_ = false;
  SetPen(PenOf(clear.fg, clear.bg), out);
  // Erasing fills with the current background; the whole terminal takes the clear colour.
  out += "\x1b[2J";
  cursor_known_ = false;
  wrap_pending_ = false;
  if (options_.rows > kRows || options_.columns > kColumns) {
    // Beyond the 80 x 25 area the terminal keeps its default background.
    SetPen(PenOf(clear.fg, -1), out);
    if (options_.columns > kColumns) {
      for (int r = 1; r <= rows; ++r) {
        MoveTo(r, kColumns + 1, out);
        out += "\x1b[K";
      }
    }
    if (options_.rows > kRows) {
      MoveTo(kRows + 1, 1, out);
      out += "\x1b[J";
    }
  }
  shown_.fill(clear);
  valid_ = true;
}

void Renderer::PlaceCursor(const ScreenModel& model, std::string& out) {
  const int rows = VisibleRows();
  const int columns = VisibleColumns();
  if (rows == 0 || columns == 0) return;
  // A cursor just beyond the row (column 81) is shown on its last column.
  const int row = std::min(model.Row(), rows);
  const int column = std::min(std::min(model.Column(), kColumns), columns);
  const bool waiting_there = cursor_known_ && wrap_pending_ && row == cursor_row_ &&
                             column == cursor_column_ && column == options_.columns;
  if (!waiting_there) MoveTo(row, column, out);
}

void Renderer::Render(const ScreenModel& model, std::string& out) {
  if (!valid_) {
    RenderChanges(model, out);
    return;
  }
  // When most of the screen changes (a new screen), clearing and drawing it afresh may be
  // shorter than overwriting cell by cell: the shorter of the two goes out.
  Renderer fresh = *this;
  fresh.valid_ = false;
  const std::size_t start = out.size();
  RenderChanges(model, out);
  if (out.size() - start > kRepaintWorthTrying) {
    std::string full;
    fresh.RenderChanges(model, full);
    if (full.size() < out.size() - start) {
      out.resize(start);
      out += full;
      *this = fresh;
    }
  }
}

void Renderer::RenderChanges(const ScreenModel& model, std::string& out) {
  if (!model.CursorVisible() && cursor_visible_ != Known::kNo) {
    out += "\x1b[?25l";
    cursor_visible_ = Known::kNo;
  }
  if (!valid_) Repaint(model, out);
  const int rows = VisibleRows();
  const int columns = VisibleColumns();
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      const Cell& cell = model.At(r, c);
      if (shown_[static_cast<std::size_t>(Index(r, c))] != cell) PutCell(r, c, cell, out);
    }
  }
  PlaceCursor(model, out);
  if (model.CursorVisible()) {
    if (!shape_known_ || shape_ != model.Shape()) {
      // Blinking underline for overwriting, blinking block for inserting.
      out += model.Shape() == CursorShape::kBlock ? "\x1b[1 q" : "\x1b[3 q";
      shape_ = model.Shape();
      shape_known_ = true;
    }
    if (cursor_visible_ != Known::kYes) {
      out += "\x1b[?25h";
      cursor_visible_ = Known::kYes;
    }
  }
}

}  // namespace orandelum
