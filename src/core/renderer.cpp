#include "core/renderer.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <type_traits>

#include "core/charset.hpp"

namespace orandelum {

namespace {

// The SGR colour number (0-7 after 30, 40 or 90) of each palette colour 0-7: the palette counts
// black, blue, green, cyan, red, magenta, brown, light grey; SGR counts black, red, green,
// yellow, blue, magenta, cyan, white.
constexpr std::array<int, 8> kSgrColor = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kDefaultBackground = 49;

// Rows are compared byte for byte before cell by cell.
static_assert(std::has_unique_object_representations_v<Cell>);

// A change of fewer bytes than this is always sent cell by cell.
constexpr std::size_t kRepaintWorthTrying = 64;

// The palette's colours as the nearest of the 256-colour set.
constexpr std::array<int, 16> kNearest256 = [] {
  std::array<int, 16> nearest{};
  for (std::size_t i = 0; i < nearest.size(); ++i) nearest[i] = Nearest256(kTextPalette[i]);
  return nearest;
}();

void AppendNumber(int n, std::string& out) {
  std::array<char, 12> digits{};
  const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  out.append(std::string_view(digits.data(), end));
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

// A blank shows only its background: its foreground, and the bold that stands for a bright
// foreground, cannot be seen. (The no-break space 255 is not taken for one: in a character set
// without it, it is shown by a stand-in.)
bool IsBlank(std::uint8_t ch) {
  return ch == ' ';
}

// Whether the terminal shows two cells alike.
bool LooksAlike(const Cell& a, const Cell& b) {
  return a.ch == b.ch && a.bg == b.bg && (a.fg == b.fg || IsBlank(a.ch));
}

}  // namespace

Renderer::Renderer(RenderOptions options)
    : options_(options),
      depth_(DepthOf(options)),
      c1_characters_(HasCharactersAtC1(options.charset)),
      glyphs_(&GlyphsFor(options.charset)),
      place_(PlaceArea(options.rows, options.columns)) {}

void Renderer::Invalidate() {
  valid_ = false;
  pen_known_ = false;
  cursor_known_ = false;
  wrap_pending_ = false;
  cursor_visible_ = Known::kUnknown;
  shape_known_ = false;
}

void Renderer::Resize(int rows, int columns) {
  options_.rows = rows;
  options_.columns = columns;
  place_ = PlaceArea(rows, columns);
  Invalidate();
}

std::string Renderer::RestoreSequence(const TerminalCaps& caps) {
  // The default rendition, the cursor shown, its shape set back as the terminal itself does it
  // (never a shape of the program's own: xterm takes "ESC [ 0 SP q" for a blinking block).
  std::string restore = "\x1b[0m";
  if (caps.cursor_visibility) restore += "\x1b[?25h";
  if (caps.cursor_shape != CursorShapeStyle::kNone) restore += caps.cursor_shape_reset.View();
  return restore;
}

void Renderer::AppendRestore(std::string& out) {
  // A hidden cursor is not moved with the text: before the terminal is handed back, it goes
  // where the program's cursor stands.
  if (cursor_target_known_) PlaceCursor(cursor_target_row_, cursor_target_column_, out);
  // The restore bytes, less what the terminal does already: a cursor shown is not shown again,
  // and a shape never set is not set back (the user's stays as it was).
  const TerminalCaps& caps = options_.caps;
  out += "\x1b[0m";
  if (caps.cursor_visibility && cursor_visible_ != Known::kYes) out += "\x1b[?25h";
  if (shape_sent_ && caps.cursor_shape != CursorShapeStyle::kNone) {
    out += caps.cursor_shape_reset.View();
  }
  pen_known_ = false;
  cursor_visible_ = Known::kYes;
  shape_known_ = false;
  shape_sent_ = false;
  if (!place_.fits) {
    // Below the notice, where the last Render left it.
    if (valid_ && notice_bottom_ > 0) {
      MoveToTerminal(notice_bottom_, 1, out);
      out += "\r\n";
    }
    return;
  }
  if (!cursor_known_) return;
  if (wrap_pending_ || cursor_column_ > 1) {
    out += "\r\n";
    cursor_known_ = false;
  } else if (place_.column_offset > 0) {
    out += '\r';
    cursor_known_ = false;
  }
}

int Renderer::VisibleRows() const {
  return place_.fits ? std::clamp(options_.rows, 0, kRows) : 0;
}

int Renderer::VisibleColumns() const {
  return place_.fits ? std::clamp(options_.columns, 0, kColumns) : 0;
}

Renderer::Depth Renderer::DepthOf(const RenderOptions& options) {
  const TerminalCaps& caps = options.caps;
  if (caps.colours < 8) return Depth::kNone;
  if (options.palette == PaletteChoice::kExact) {
    if (caps.direct_colour) return Depth::kDirect;
    if (caps.colours >= 256) return Depth::k256;
  }
  return caps.colours < 16 ? Depth::kEight : Depth::kSixteen;
}

Renderer::Pen Renderer::PenOf(int fg, int bg) const {
  Pen pen;
  if (!Colours()) return pen;  // one rendition for everything
  pen.fg = fg & 15;
  if (depth_ == Depth::kEight && pen.fg >= 8) {
    pen.fg -= 8;
    pen.bold = true;
  }
  pen.bg = bg < 0 ? -1 : bg & 7;
  return pen;
}

void Renderer::AppendColour(int index, bool background, std::string& out) const {
  if (index < 0) {
    AppendNumber(kDefaultBackground, out);
    return;
  }
  const auto at = static_cast<std::size_t>(index);
  switch (depth_) {
    case Depth::kNone:
    case Depth::kEight:
    case Depth::kSixteen:
      // 30-37 and 40-47, the bright foregrounds 90-97.
      AppendNumber((background ? 40 : index < 8 ? 30 : 90) + kSgrColor[at & 7], out);
      break;
    case Depth::k256:
      out += background ? "48;5;" : "38;5;";
      AppendNumber(kNearest256[at], out);
      break;
    case Depth::kDirect: {
      const Rgb& rgb = kTextPalette[at];
      out += background ? "48;2;" : "38;2;";
      AppendNumber(rgb.red, out);
      out += ';';
      AppendNumber(rgb.green, out);
      out += ';';
      AppendNumber(rgb.blue, out);
      break;
    }
  }
}

bool Renderer::MayActAsControl(const HostGlyph& glyph) const {
  if (!c1_characters_ || glyph.size != 1) return false;
  const auto byte = static_cast<std::uint8_t>(glyph.bytes[0]);
  return byte >= 0x80 && byte <= 0x9F;
}

void Renderer::SetPen(const Pen& pen, std::string& out) {
  if (pen_known_ && pen == pen_) return;
  out += "\x1b[";
  bool first = true;
  const auto separate = [&] {
    if (!first) out += ';';
    first = false;
  };
  const auto param = [&](int n) {
    separate();
    AppendNumber(n, out);
  };
  const auto colour = [&](int index, bool background) {
    separate();
    AppendColour(index, background, out);
  };
  if (!pen_known_) {
    // From an unknown state every other attribute is reset first.
    param(0);
    if (!Colours()) {
      out += 'm';
      pen_ = pen;
      pen_known_ = true;
      return;
    }
    if (pen.bold) param(1);
    colour(pen.fg, false);
    colour(pen.bg, true);
  } else {
    if (pen.bold != pen_.bold) param(pen.bold ? 1 : 22);
    if (pen.fg != pen_.fg) colour(pen.fg, false);
    if (pen.bg != pen_.bg) colour(pen.bg, true);
  }
  out += 'm';
  pen_ = pen;
  pen_known_ = true;
}

void Renderer::MoveTo(int row, int column, std::string& out) {
  if (cursor_known_ && !wrap_pending_ && row == cursor_row_ && column == cursor_column_) return;
  std::string best;
  AppendPosition(row + place_.row_offset, column + place_.column_offset, best);
  if (cursor_known_) {
    const auto consider = [&best](const std::string& candidate) {
      if (candidate.size() < best.size()) best = candidate;
    };
    // From column `from` of the target row to the target column: the shorter of a move forward
    // and the cells in between written again, when they need no colour change.
    const auto along = [&](int from, std::string& candidate) {
      std::string forward;
      AppendForward(column - from, forward);
      std::string rewrite;
      bool fits = true;
      for (int c = from; c < column && fits && rewrite.size() < forward.size(); ++c) {
        const Cell& cell = shown_[static_cast<std::size_t>(Index(row, c))];
        const HostGlyph& glyph = (*glyphs_)[cell.ch];
        fits = PenFits(cell) && !MayActAsControl(glyph);
        rewrite += glyph.View();
      }
      candidate += fits && rewrite.size() < forward.size() ? rewrite : forward;
    };
    // After a carriage return, from the terminal's first column: the area's first column, or
    // left of the area in a wider window.
    const auto from_first = [&](std::string& candidate) {
      if (place_.column_offset > 0) {
        AppendForward(column - 1 + place_.column_offset, candidate);
      } else {
        along(1, candidate);
      }
    };
    std::string candidate;
    if (row == cursor_row_ && !wrap_pending_ && column > cursor_column_) {
      along(cursor_column_, candidate);
      consider(candidate);
    }
    if (row == cursor_row_ && (wrap_pending_ || column < cursor_column_)) {
      // One character assigned, not a string: GCC 12 at -O3 warns falsely (-Wrestrict) on
      // assigning the literal "\r" here.
      candidate.assign(1, '\r');
      from_first(candidate);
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
      from_first(candidate);
      consider(candidate);
    }
  }
  out += best;
  cursor_row_ = row;
  cursor_column_ = column;
  cursor_known_ = true;
  wrap_pending_ = false;
}

bool Renderer::PenFits(const Cell& cell) const {
  if (!pen_known_) return false;
  if (IsBlank(cell.ch)) return PenOf(0, cell.bg).bg == pen_.bg;
  return PenOf(cell.fg, cell.bg) == pen_;
}

void Renderer::PutCell(int row, int column, const Cell& cell, std::string& out) {
  MoveTo(row, column, out);
  if (!PenFits(cell)) {
    Pen pen = PenOf(cell.fg, cell.bg);
    if (pen_known_ && IsBlank(cell.ch)) {
      // Only the background shows; the foreground and bold stay as they are. From an unknown
      // pen the whole rendition is set, as underline or reverse would show on a blank.
      pen.fg = pen_.fg;
      pen.bold = pen_.bold;
    }
    SetPen(pen, out);
  }
  const HostGlyph& glyph = (*glyphs_)[cell.ch];
  out += glyph.View();
  shown_[static_cast<std::size_t>(Index(row, column))] = cell;
  if (MayActAsControl(glyph)) {
    // Where a terminal took it for a control, the cursor may have moved anywhere, or not at all:
    // the next character is placed absolutely.
    cursor_known_ = false;
    wrap_pending_ = false;
  } else if (column + place_.column_offset >= options_.columns) {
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
  // Clear in the background of most blank cells, so that only the others need to be sent; the
  // pen's foreground, which a blank does not show, is that of the first text to be drawn.
  std::array<int, 8> blanks{};
  int text_fg = -1;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      const Cell& cell = model.At(r, c);
      if (IsBlank(cell.ch)) {
        ++blanks[static_cast<std::size_t>(cell.bg & 7)];
      } else if (text_fg < 0) {
        text_fg = cell.fg;
      }
    }
  }
  Cell clear{' ', static_cast<std::uint8_t>(text_fg < 0 ? model.Foreground() : text_fg),
             static_cast<std::uint8_t>(model.Background())};
  const auto most = std::max_element(blanks.begin(), blanks.end());
  if (*most > 0) clear.bg = static_cast<std::uint8_t>(most - blanks.begin());
  // A known pen is changed as little as needed; an unknown one is reset first.
  cursor_known_ = false;
  wrap_pending_ = false;
  valid_ = true;
  if (!options_.caps.back_colour_erase && Colours()) {
    // Erased cells take the terminal's default colours, not the current background: the whole
    // terminal is erased so, and every cell of the area is written in its colours.
    SetPen(PenOf(clear.fg, -1), out);
    out += "\x1b[2J";
    shown_.fill(Cell{0, 0xFF, 0xFF});  // no cell of the model: all are written
    return;
  }
  SetPen(PenOf(clear.fg, clear.bg), out);
  // Erasing fills with the current background; the whole terminal takes the clear colour.
  out += "\x1b[2J";
  shown_.fill(clear);
  EraseOutsideArea(clear.fg, out);
}

void Renderer::MoveToTerminal(int row, int column, std::string& out) {
  AppendPosition(row, column, out);
  cursor_known_ = false;
  wrap_pending_ = false;
}

void Renderer::EraseOutsideArea(int fg, std::string& out) {
  const int top = place_.row_offset;
  const int left = place_.column_offset;
  const bool below = options_.rows > top + kRows;
  const bool right = options_.columns > left + kColumns;
  if (top == 0 && left == 0 && !below && !right) return;
  // Around the 80 x 25 area the terminal keeps its default background.
  SetPen(PenOf(fg, -1), out);
  if (top > 0) {
    MoveToTerminal(top, options_.columns, out);
    out += "\x1b[1J";  // from the top to here
  }
  for (int r = 1; r <= VisibleRows(); ++r) {
    if (left > 0) {
      MoveToTerminal(top + r, left, out);
      out += "\x1b[1K";  // from the row's start to here
    }
    if (right) {
      MoveToTerminal(top + r, left + kColumns + 1, out);
      out += "\x1b[K";  // from here to the row's end
    }
  }
  if (below) {
    MoveToTerminal(top + kRows + 1, 1, out);
    out += "\x1b[J";  // from here to the bottom
  }
}

void Renderer::ShowNotice(std::string& out) {
  SetCursorVisible(false, out);
  // In the terminal's default colours.
  out += "\x1b[0m\x1b[2J";
  pen_known_ = false;
  notice_bottom_ = 0;
  for (const NoticeLine& line : SizeNotice(options_.rows, options_.columns)) {
    MoveToTerminal(line.row, line.column, out);
    out += EncodeText(line.text, options_.charset);
    notice_bottom_ = line.row;
  }
  cursor_known_ = false;
  valid_ = true;
}

void Renderer::SetCursorVisible(bool visible, std::string& out) {
  const Known want = visible ? Known::kYes : Known::kNo;
  if (cursor_visible_ == want) return;
  if (options_.caps.cursor_visibility) out += visible ? "\x1b[?25h" : "\x1b[?25l";
  cursor_visible_ = want;
}

void Renderer::SetCursorShape(CursorShape shape, std::string& out) {
  if (shape_known_ && shape_ == shape) return;
  const bool block = shape == CursorShape::kBlock;
  switch (options_.caps.cursor_shape) {
    case CursorShapeStyle::kNone:
      break;
    case CursorShapeStyle::kDecscusr:
      // Blinking underline for overwriting, blinking block for inserting.
      out += block ? "\x1b[1 q" : "\x1b[3 q";
      shape_sent_ = true;
      break;
    case CursorShapeStyle::kLinux:
      out += block ? "\x1b[?6c" : "\x1b[?2c";
      shape_sent_ = true;
      break;
  }
  shape_ = shape;
  shape_known_ = true;
}

void Renderer::PlaceCursor(int model_row, int model_column, std::string& out) {
  const int rows = VisibleRows();
  const int columns = VisibleColumns();
  if (rows == 0 || columns == 0) return;
  // A cursor just beyond the row (column 81) is shown on its last column.
  const int row = std::min(model_row, rows);
  const int column = std::min(std::min(model_column, kColumns), columns);
  const bool waiting_there = cursor_known_ && wrap_pending_ && row == cursor_row_ &&
                             column == cursor_column_ &&
                             column + place_.column_offset == options_.columns;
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
  if (!place_.fits) {
    // Too small a window: the notice alone, drawn once for each size.
    if (!valid_) ShowNotice(out);
    return;
  }
  if (!model.CursorVisible()) SetCursorVisible(false, out);
  if (!valid_) Repaint(model, out);
  const int rows = VisibleRows();
  const int columns = VisibleColumns();
  for (int r = 1; r <= rows; ++r) {
    // Most rows are as shown, byte for byte: they are passed over at once.
    const std::size_t first = static_cast<std::size_t>(Index(r, 1));
    if (std::memcmp(&shown_[first], &model.Cells()[first],
                    sizeof(Cell) * static_cast<std::size_t>(columns)) == 0) {
      continue;
    }
    for (int c = 1; c <= columns; ++c) {
      const Cell& cell = model.At(r, c);
      if (!LooksAlike(shown_[static_cast<std::size_t>(Index(r, c))], cell)) {
        PutCell(r, c, cell, out);
      }
    }
  }
  cursor_target_row_ = model.Row();
  cursor_target_column_ = model.Column();
  cursor_target_known_ = true;
  if (model.CursorVisible()) {
    // Where a hidden cursor stands cannot be seen: it stays where the last character left it.
    PlaceCursor(model.Row(), model.Column(), out);
    SetCursorShape(model.Shape(), out);
    SetCursorVisible(true, out);
  } else if (!options_.caps.cursor_visibility) {
    // A cursor that cannot be hidden is seen: it stands where the screen has it, not on a text.
    PlaceCursor(model.Row(), model.Column(), out);
  }
}

}  // namespace orandelum
