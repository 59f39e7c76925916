// Fuzz target: the line editor and InputLine fed with random key streams.
//
// The input is: a start row, a start column, a prompt length, then keys, each one byte of
// character code or, for a code of 0, two bytes (0 and a scan code).
//
// Checks, after every key: the line never grows beyond 255 characters; every character of the
// line stands on the screen in its cell; the cells follow one another by the rules of writing
// text; the cursor is shown on a character of the line or just behind the last, as an underline
// or a block; the screen model stays in its ranges. Then the same keys go through InputLine,
// which must return a value of at most 255 characters, or end the program with status 0 after a
// break.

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

// Checks the editor after a key and returns the editing place: the index of the line's place
// where the cursor is shown (the length of the line for the place behind the last character).
std::size_t CheckEditor(const orandelum::LineEditor& editor, const orandelum::ScreenModel& model) {
  const std::string& line = editor.Line();
  Check(line.size() <= orandelum::kMaxLineLength);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const CellPos at = editor.CellOf(i);
    Check(at.row >= 1 && at.row <= orandelum::kRows);
    Check(at.column >= 1 && at.column <= orandelum::kColumns);
    Check(model.At(at.row, at.column).ch == static_cast<std::uint8_t>(line[i]));
    Check(Follows(at, editor.CellOf(i + 1)));
  }
  // The cursor shown stands at one of the line's places: on a character, or just behind the last.
  const CellPos cursor{model.Row(), model.Column()};
  std::size_t place = 0;
  while (place <= line.size() && !(editor.CellOf(place) == cursor)) ++place;
  Check(place <= line.size());
  Check(model.CursorVisible());
  Check(model.Shape() != orandelum::CursorShape::kTerminal);
  CheckModel(model);
  return place;
}

// What the keys whose effect does not hang on the line's text do to the place and the cursor's
// shape (a block in insert mode, an underline otherwise).
void CheckKeyEffect(Key key, std::size_t place_before, orandelum::CursorShape shape_before,
                    std::size_t place, std::size_t length, orandelum::CursorShape shape) {
  using orandelum::CharKey;
  using orandelum::CursorShape;
  using orandelum::ExtendedKey;
  namespace scan = orandelum::scan;
  const bool home = key == ExtendedKey(scan::kHome) || key == CharKey(11);
  const bool end = key == ExtendedKey(scan::kEnd) || key == CharKey(14);
  const bool left = key == ExtendedKey(scan::kLeft) || key == CharKey(29);
  const bool right = key == ExtendedKey(scan::kRight) || key == CharKey(28);
  if (home) Check(place == 0);
  if (end) Check(place == length);
  if (left) Check(place == (place_before == 0 ? 0 : place_before - 1));
  if (home || end || left || right || key == CharKey(10)) Check(shape == CursorShape::kUnderline);
  if (key == ExtendedKey(scan::kInsert) || key == CharKey(18)) Check(shape != shape_before);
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
  std::size_t place = CheckEditor(editor, console.Model());
  for (const Key key : script.keys) {
    const orandelum::CursorShape shape = console.Model().Shape();
    const auto outcome = editor.HandleKey(key);
    if (outcome != orandelum::LineEditor::Outcome::kEditing) return;
    editor.ShowCursor();
    const std::size_t place_after = CheckEditor(editor, console.Model());
    CheckKeyEffect(key, place, shape, place_after, editor.Line().size(), console.Model().Shape());
    place = place_after;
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
