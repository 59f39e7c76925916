// Fuzz target: the line editor and InputLine fed with random key streams.
//
// The input is: a start row, a start column, a prompt length, then keys, each one byte of
// character code or, for a code of 0, two bytes (0 and a scan code).
//
// Checks, after every key: the line never grows beyond 255 characters; every character of the
// line stands on the screen in its cell; the cells follow one another by the rules of writing
// text; the cursor is shown at the editing place; the screen model stays in its ranges. Then the
// same keys go through InputLine, which must return a value of at most 255 characters, or end
// the program with status 0 after a break.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/line_input.hpp"
#include "support/memory_backend.hpp"

namespace {

using orandelum::CellPos;
using orandelum::Key;

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckModel(const orandelum::ScreenModel& model) {
  Check(model.Row() >= 1 && model.Row() <= orandelum::kRows);
  Check(model.Column() >= 1 && model.Column() <= orandelum::kColumns + 1);
  Check(model.Foreground() >= 0 && model.Foreground() <= 15);
  Check(model.Background() >= 0 && model.Background() <= 7);
}

bool Follows(CellPos prev, CellPos next) {
  if (next.row == prev.row && next.column == prev.column + 1) return true;
  if (prev.column != orandelum::kColumns || next.column != 1) return false;
  // From row 25, which never scrolls, the line goes on in row 24, and moves up from there with
  // the region.
  return next.row == prev.row + 1 || (prev.row == orandelum::kRows && next.row <= 24);
}

void CheckEditor(const orandelum::LineEditor& editor, const orandelum::ScreenModel& model) {
  const std::string& line = editor.Line();
  Check(line.size() <= orandelum::kMaxLineLength);
  Check(editor.Position() <= line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const CellPos at = editor.CellOf(i);
    Check(at.row >= 1 && at.row <= orandelum::kRows);
    Check(at.column >= 1 && at.column <= orandelum::kColumns);
    Check(model.At(at.row, at.column).ch == static_cast<std::uint8_t>(line[i]));
    Check(Follows(at, editor.CellOf(i + 1)));
  }
  const CellPos cursor = editor.CellOf(editor.Position());
  Check(model.CursorVisible());
  Check(model.Row() == cursor.row && model.Column() == cursor.column);
  CheckModel(model);
}

struct Script {
  int row = 1;
  int column = 1;
  std::string prompt;
  std::vector<Key> keys;
};

Script Decode(const std::uint8_t* data, std::size_t size) {
  Script script;
  std::size_t i = 0;
  if (i < size) script.row = 1 + data[i++] % orandelum::kRows;
  if (i < size) script.column = 1 + data[i++] % orandelum::kColumns;
  if (i < size) script.prompt.assign(data[i++] % 100, '?');
  while (i < size) {
    const std::uint8_t code = data[i++];
    std::uint8_t scan_code = 0;
    if (code == 0 && i < size) scan_code = data[i++];
    script.keys.push_back(Key{code, scan_code});
  }
  return script;
}

void RunEditor(const Script& script) {
  orandelum::MemoryBackend backend;
  orandelum::Console console(backend);
  console.SetColor(0, 7);
  console.ClearScreen();
  console.Locate(script.row, script.column);
  console.PrintText(script.prompt, false);
  orandelum::LineEditor editor(console);
  editor.ShowCursor();
  for (const Key key : script.keys) {
    const auto outcome = editor.HandleKey(key);
    if (outcome != orandelum::LineEditor::Outcome::kEditing) return;
    editor.ShowCursor();
    CheckEditor(editor, console.Model());
  }
  editor.Finish();
  CheckModel(console.Model());
  Check(!console.Model().CursorVisible());
}

void RunInputLine(const Script& script) {
  orandelum::MemoryBackend backend;
  orandelum::Console console(backend);
  console.Locate(script.row, script.column);
  for (const Key key : script.keys) backend.Push(key);
  bool pushed = false;
  backend.on_drop = [&pushed](orandelum::MemoryBackend& b) {
    if (!pushed) b.PushChar('k');
    pushed = true;
  };
  try {
    for (;;) {
      const std::string value = InputLine(console, script.prompt);
      Check(value.size() <= orandelum::kMaxLineLength);
      Check(!console.Model().CursorVisible());
      CheckModel(console.Model());
    }
  } catch (const orandelum::ScriptExhausted&) {
    CheckModel(console.Model());
  } catch (const orandelum::ProgramEnded& end) {
    Check(end.status == 0);
    Check(console.Model().CursorVisible());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Script script = Decode(data, size);
  RunEditor(script);
  RunInputLine(script);
  return 0;
}
