#include "support/tmux_session.hpp"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/cp866.hpp"

namespace orandelum::testing {

namespace {

std::string ShellQuote(std::string_view s) {
  std::string out = "'";
  for (const char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

struct Pen {
  TermColour fg;
  TermColour bg;
  bool bold = false;
};

TermColour Indexed(int index) {
  return TermColour{TermColour::Kind::kIndexed, index, 0};
}

void ApplySgr(std::string_view params, Pen& pen) {
  std::vector<int> values;
  int v = 0;
  bool any = false;
  for (const char c : params) {
    if (c == ';') {
      values.push_back(any ? v : 0);
      v = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      v = v * 10 + (c - '0');
      any = true;
    }
  }
  values.push_back(any ? v : 0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int p = values[i];
    if (p == 0) {
      pen = Pen{};
    } else if (p == 1) {
      pen.bold = true;
    } else if (p == 22) {
      pen.bold = false;
    } else if (p >= 30 && p <= 37) {
      pen.fg = Indexed(p - 30);
    } else if (p == 39) {
      pen.fg = {};
    } else if (p >= 40 && p <= 47) {
      pen.bg = Indexed(p - 40);
    } else if (p == 49) {
      pen.bg = {};
    } else if (p >= 90 && p <= 97) {
      pen.fg = Indexed(8 + p - 90);
    } else if (p >= 100 && p <= 107) {
      pen.bg = Indexed(8 + p - 100);
    } else if ((p == 38 || p == 48) && i + 2 < values.size() && values[i + 1] == 5) {
      (p == 38 ? pen.fg : pen.bg) = Indexed(values[i + 2]);
      i += 2;
    } else if ((p == 38 || p == 48) && i + 4 < values.size() && values[i + 1] == 2) {
      const auto part = [&](std::size_t k) { return static_cast<std::uint32_t>(values[k] & 0xFF); };
      (p == 38 ? pen.fg : pen.bg) = TermColour{TermColour::Kind::kDirect, -1,
                                               part(i + 2) << 16 | part(i + 3) << 8 | part(i + 4)};
      i += 4;
    }
  }
}

std::atomic<int> g_sessions{0};

}  // namespace

std::string ToolPath(const std::string& name) {
  std::string path = Run("command -v " + name + " 2>/dev/null");
  while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.pop_back();
  return path;
}

TmuxSession::TmuxSession(const std::string& command, const std::vector<std::string>& env, int rows,
                         int columns)
    : socket_("orandelum-test-" + std::to_string(getpid()) + "-" + std::to_string(++g_sessions)),
      rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(rows * columns)) {
  // The colours of the test's own terminal are not the pane's.
  std::string inner = "env -u COLORTERM -u NO_COLOR -u STY -u XTERM_VERSION -u MLTERM";
  for (const std::string& e : env) inner += " " + ShellQuote(e);
  inner += " " + command;
  // No configuration file; the pane stays after the program ends, to read its status.
  Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
       " " + ShellQuote(inner) +
       " \\; set-option -g remain-on-exit on \\; set-option -g status off");
}

TmuxSession::~TmuxSession() {
  try {
    Tmux("kill-server");
  } catch (const std::exception&) {
    // Nothing to do: the server ends with its last session anyway.
  }
}

std::string TmuxSession::Tmux(const std::string& args) const {
  return Run("LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color tmux -u -L " + socket_ + " " + args +
             " 2>/dev/null");
}

void TmuxSession::SendBytes(std::string_view bytes) {
  std::string hex;
  char buf[4];
  for (const char c : bytes) {
    std::snprintf(buf, sizeof buf, " %02x", static_cast<unsigned char>(c));
    hex += buf;
  }
  Tmux("send-keys -H" + hex);
}

bool TmuxSession::PaneDead() const {
  return Tmux("display-message -p '#{pane_dead}'").rfind('1', 0) == 0;
}

int TmuxSession::ExitStatus() const {
  if (!PaneDead()) return -1;
  return std::atoi(Tmux("display-message -p '#{pane_dead_status}'").c_str());
}

void TmuxSession::Capture() {
  const std::string text = Tmux("capture-pane -p -e");
  std::fill(cells_.begin(), cells_.end(), TermCell{});
  Pen pen;
  int row = 1;
  int column = 1;
  for (std::size_t i = 0; i < text.size() && row <= rows_;) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\n') {
      ++row;
      column = 1;
      ++i;
      continue;
    }
    if (b == 0x1B) {
      std::size_t end = i + 1;
      if (end < text.size() && text[end] == '[') {
        ++end;
        while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) ++end;
        if (end < text.size() && text[end] == 'm') {
          ApplySgr(std::string_view(text).substr(i + 2, end - i - 2), pen);
        }
      }
      i = end + 1;
      continue;
    }
    char32_t c = b;
    std::size_t len = 1;
    if (b >= 0xF0) {
      c = b & 0x07;
      len = 4;
    } else if (b >= 0xE0) {
      c = b & 0x0F;
      len = 3;
    } else if (b >= 0xC0) {
      c = b & 0x1F;
      len = 2;
    }
    for (std::size_t k = 1; k < len && i + k < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += len;
    if (column <= columns_) {
      TermCell& cell = cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
      cell.ch = c;
      cell.fg_sent = pen.fg;
      cell.bg_sent = pen.bg;
      cell.fg = PaletteIndexOf(pen.fg);
      cell.bg = PaletteIndexOf(pen.bg);
      cell.bold = pen.bold;
    }
    ++column;
  }
  const std::string cursor = Tmux("display-message -p '#{cursor_y} #{cursor_x}'");
  std::istringstream in(cursor);
  int y = 0;
  int x = 0;
  if (in >> y >> x) {
    cursor_row_ = y + 1;
    cursor_col_ = x + 1;
  }
}

bool TmuxSession::WaitUntil(const std::function<bool(const TmuxSession&)>& done,
                            std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    Capture();
    if (done(*this)) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

const TermCell& TmuxSession::CellAt(int row, int column) const {
  return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
}

std::string TmuxSession::RowText(int row) const {
  std::string s;
  for (int c = 1; c <= columns_; ++c) {
    const char32_t ch = CellAt(row, c).ch;
    if (ch < 0x80) {
      s += static_cast<char>(ch);
    } else if (ch < 0x800) {
      s += static_cast<char>(0xC0 | (ch >> 6));
      s += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      s += static_cast<char>(0xE0 | (ch >> 12));
      s += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return s;
}

std::string TmuxSession::ScreenText() const {
  std::string s;
  for (int r = 1; r <= rows_; ++r) {
    std::string line = RowText(r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    s += line + "\n";
  }
  return s;
}

std::string CompareCaptured(const TmuxSession& pane, const ScreenModel& model, bool colours,
                            bool bright_as_bold) {
  std::ostringstream out;
  int mismatches = 0;
  const int rows = std::min(kRows, pane.Rows());
  for (int r = 1; r <= rows; ++r) {
    // The captured end of the row: after its last cell with a character or a colour.
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& want = model.At(r, c);
      const TermCell& got = pane.CellAt(r, c);
      const char32_t want_ch = kCp866ToUnicode[want.ch];
      const bool blank = want_ch == U' ' || want_ch == U'\u00A0';
      std::ostringstream diff;
      if (got.ch != want_ch) diff << "character differs ";
      const bool captured = got.fg != -1 || got.bg != -1 || got.ch != U' ';
      if (colours) {
        if (captured && got.bg != want.bg) diff << "bg " << got.bg << " ";
        if (!blank) {
          const int want_fg = bright_as_bold ? want.fg % 8 : want.fg;
          if (got.fg != want_fg) diff << "fg " << got.fg << " not " << want_fg << " ";
          if (got.bold != (bright_as_bold && want.fg >= 8)) diff << "bold differs ";
        }
      } else if (got.fg != -1 || got.bg != -1) {
        diff << "coloured ";
      }
      if (!diff.str().empty() && ++mismatches <= 10) {
        out << "row " << r << " col " << c << ": " << diff.str() << '\n';
      }
    }
  }
  if (mismatches == 0) return "";
  out << mismatches << " cells differ; the pane:\n" << pane.ScreenText();
  return out.str();
}

}  // namespace orandelum::testing
