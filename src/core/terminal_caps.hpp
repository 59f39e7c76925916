#pragma once
// What the terminal can do, as the renderer needs to know it: read once at start (from terminfo,
// by the host) into one plain value; tests build it by hand.

#include <cstdint>

namespace orandelum {

// How the terminal sets the cursor's shape.
enum class CursorShapeStyle : std::uint8_t {
  kNone,      // it cannot: the shape is never sent
  kDecscusr,  // "ESC [ n SP q", as xterm and its family
  kLinux,     // the Linux console's own "ESC [ ? n c"
};

struct TerminalCaps {
  // The terminal fills erased cells with the current background (back-colour erase). Without it
  // blanks are written in their colours.
  bool back_colour_erase = true;
  // The colours it shows: 16 or more take the bright foregrounds as colours of their own, 8 show
  // them as bold, fewer than 8 get no colour sequences at all.
  int colours = 16;
  // The cursor can be placed anywhere; a terminal without (a dumb or hard-copy one) cannot run
  // the program.
  bool cursor_addressing = true;
  // The cursor can be hidden and shown again.
  bool cursor_visibility = true;
  CursorShapeStyle cursor_shape = CursorShapeStyle::kDecscusr;

  friend bool operator==(const TerminalCaps&, const TerminalCaps&) = default;
};

}  // namespace orandelum
