#pragma once
// A program run inside a real tmux of its own (a server on a socket of its own, so parallel tests
// never meet), its pane read back with `capture-pane -p -e` into cells.
//
// capture-pane drops each line's trailing blanks and with them their background: a cell beyond a
// line's captured end reads as an empty cell in the default colours.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_model.hpp"
#include "support/pty_terminal.hpp"

namespace orandelum::testing {

// The full path of a tool (tmux, screen, localedef) found on PATH, or "" when it is missing.
std::string ToolPath(const std::string& name);
inline bool ToolAvailable(const std::string& name) {
  return !ToolPath(name).empty();
}

class TmuxSession {
 public:
  // Starts `command` (run by /bin/sh) in a detached session of rows x columns, with `env`
  // (NAME=VALUE) set for it, and without the test's own COLORTERM, NO_COLOR, STY,
  // XTERM_VERSION and MLTERM.
  TmuxSession(const std::string& command, const std::vector<std::string>& env, int rows = 25,
              int columns = 80);
  ~TmuxSession();  // kills the server
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types bytes into the pane, as a terminal would send them.
  void SendBytes(std::string_view bytes);
  // Reads the pane now.
  void Capture();
  // Captures until `done` holds or the timeout passes.
  bool WaitUntil(const std::function<bool(const TmuxSession&)>& done,
                 std::chrono::milliseconds timeout = kDefaultTimeout);
  // Whether the program in the pane has ended (the pane is kept, dead, after it).
  [[nodiscard]] bool PaneDead() const;
  // The program's exit status, once the pane is dead; -1 before.
  [[nodiscard]] int ExitStatus() const;

  [[nodiscard]] int Rows() const { return rows_; }
  [[nodiscard]] int Columns() const { return columns_; }
  [[nodiscard]] const TermCell& CellAt(int row, int column) const;
  [[nodiscard]] std::string RowText(int row) const;
  [[nodiscard]] std::string ScreenText() const;
  [[nodiscard]] int CursorRow() const { return cursor_row_; }
  [[nodiscard]] int CursorCol() const { return cursor_col_; }

 private:
  std::string Tmux(const std::string& args) const;  // NOLINT(modernize-use-nodiscard)

  std::string socket_;
  int rows_;
  int columns_;
  std::vector<TermCell> cells_;
  int cursor_row_ = 1;
  int cursor_col_ = 1;
};

// Compares the pane with a screen model as far as capture-pane can tell: every character; the
// foreground of every character that is not a blank (bright ones as bold dark ones where
// `bright_as_bold`); the background of every captured cell; and no colour at all where
// `colours` is false. Returns "" when they agree.
std::string CompareCaptured(const TmuxSession& pane, const ScreenModel& model, bool colours,
                            bool bright_as_bold);

}  // namespace orandelum::testing
