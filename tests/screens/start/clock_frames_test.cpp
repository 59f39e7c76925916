// The start screen's clock frame by frame, rendered as the terminal backend renders it and fed to
// a terminal emulator (libvterm), on terminals with and without colours: every frame shows the
// model, a frame that looks as the one before sends nothing, and one that changes the clock's
// colour sends the clock alone, coming back to it through the saved cursor.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/console.hpp"
#include "screens/start/start_screen.hpp"
#include "support/frame_recorder.hpp"
#include "support/pty_terminal.hpp"

namespace orandelum::testing {
namespace {

// The SGR parameters of the clock's colours 9 to 15 as each depth sends them: the sixteen
// colours, the nearest of 256 (light blue #5555FF is 63, ... white 231) and direct colour.
constexpr std::array<const char*, 7> kSixteen = {"94", "92", "96", "91", "95", "93", "97"};
constexpr std::array<const char*, 7> kNearest256 = {"38;5;63",  "38;5;83",  "38;5;87", "38;5;203",
                                                    "38;5;207", "38;5;227", "38;5;231"};
constexpr std::array<const char*, 7> kDirect = {
    "38;2;85;85;255",  "38;2;85;255;85",  "38;2;85;255;255", "38;2;255;85;85",
    "38;2;255;85;255", "38;2;255;255;85", "38;2;255;255;255"};

struct Terminal {
  const char* name = nullptr;
  TerminalCaps caps;
  const std::array<const char*, 7>* colours = nullptr;  // nullptr: no colours
};

TerminalCaps Xterm(int colours, bool direct) {
  TerminalCaps caps{.colours = colours, .cursor_shape = CursorShapeStyle::kDecscusr};
  caps.cursor_shape_reset = *ControlString::From("\x1b[2 q");
  caps.direct_colour = direct;
  caps.repeat_character = true;
  return caps;
}

const Terminal kTerminals[] = {
    // vt100: no colours, no way to hide the cursor, erasing to the end of the line and the saved
    // cursor.
    {"vt100",
     {.back_colour_erase = false,
      .colours = 0,
      .cursor_visibility = false,
      .erase_characters = false},
     nullptr},
    // xterm under NO_COLOR.
    {"no colour", Xterm(0, false), nullptr},
    {"16 colours", Xterm(16, false), &kSixteen},
    {"256 colours", Xterm(256, false), &kNearest256},
    {"direct colour", Xterm(256, true), &kDirect},
};

// The UTF-8 text of a model's row.
std::string Utf8Row(const ScreenModel& model, int row) {
  return Utf8FromCp866(model.RowText(row));
}

TEST(ClockFrames, ShowTheModelAndSendOnlyWhatTheEyeCanTell) {
  for (const Terminal& t : kTerminals) {
    SCOPED_TRACE(t.name);
    FrameRecorder backend(RenderOptions{.caps = t.caps}, 10, 120);
    Console console(backend);
    console.SetColor(8, 7);
    console.ClearScreen();
    StartScreen(console);
    ASSERT_GE(backend.frames.size(), 120U);
    Emulator screen;
    int silent = 0;
    int ticks = 0;
    std::size_t saved_at = 0;
    for (std::size_t i = 0; i < backend.frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const FrameRecorder::Frame& frame = backend.frames[i];
      screen.Feed(frame.bytes);
      if (t.colours != nullptr) {
        ASSERT_EQ(CompareScreen(screen, frame.model), "");
      } else {
        for (int r = 1; r <= kRows; ++r) ASSERT_EQ(screen.RowText(r), Utf8Row(frame.model, r));
      }
      if (!t.caps.cursor_visibility) {
        // Where it cannot be hidden, the cursor waits at the start of row 24 after every frame.
        ASSERT_EQ(screen.CursorRow(), 24);
        ASSERT_EQ(screen.CursorCol(), 1);
      }
      if (i == 0) continue;
      const std::string time = frame.model.RowText(16).substr(36, 8);  // digits and colons
      const bool new_time = time != backend.frames[i - 1].model.RowText(16).substr(36, 8);
      ticks += new_time ? 1 : 0;
      if (t.colours == nullptr) {
        // Only the characters show: a frame with the same time sends nothing at all.
        if (new_time) {
          EXPECT_NE(frame.bytes, "");
        } else {
          EXPECT_EQ(frame.bytes, "");
          ++silent;
        }
        continue;
      }
      // Once a frame has saved the cursor at the clock (early, and once), each frame restores
      // it, sets the clock's new colour where the restored pen lacks it, and writes the time.
      if (saved_at == 0) {
        if (frame.bytes.find("\x1b\x37") != std::string::npos) saved_at = i;
        continue;
      }
      const int colour = frame.model.At(16, 37).fg;
      ASSERT_GE(colour, 9);
      const std::string sgr =
          std::string("\x1b[") + (*t.colours)[static_cast<std::size_t>(colour - 9)] + "m";
      const std::string restore = "\x1b\x38";
      std::string with_colour = restore;
      with_colour += sgr;
      with_colour += time;
      const std::string without = restore + time;
      EXPECT_TRUE(frame.bytes == with_colour || frame.bytes == without) << frame.bytes.substr(1);
    }
    EXPECT_GE(ticks, 10);
    if (t.colours != nullptr) {
      EXPECT_GT(saved_at, 0U);
      EXPECT_LT(saved_at, 5U);
    }
    if (t.colours == nullptr) {
      EXPECT_GE(silent, 100);
    }
  }
}

}  // namespace
}  // namespace orandelum::testing
