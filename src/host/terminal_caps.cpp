#include "host/terminal_caps.hpp"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

// Last: terminfo's header defines many short macros.
#include <term.h>

namespace orandelum {

namespace {

// A string capability: nothing when absent or cancelled.
const char* StringCap(const char* cap) {
  char* value = tigetstr(cap);
  // terminfo marks a name that is not a string capability with (char*)-1.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;  // NOLINT
  return value;
}

bool FlagCap(const char* cap) {
  return tigetflag(cap) > 0;
}

TerminalCaps CapsOfLoadedEntry(const char* type) {
  TerminalCaps caps;
  caps.back_colour_erase = FlagCap("bce");
  const int colours = tigetnum("colors");
  caps.colours = colours > 0 ? colours : 0;
  caps.cursor_addressing = StringCap("cup") != nullptr && !FlagCap("hc") && !FlagCap("gn");
  const char* hide = StringCap("civis");
  const char* show = StringCap("cnorm");
  caps.cursor_visibility = hide != nullptr && show != nullptr;
  if (StringCap("Ss") != nullptr) {
    caps.cursor_shape = CursorShapeStyle::kDecscusr;
  } else if ((show != nullptr && std::strstr(show, "\x1b[?0c") != nullptr) ||
             std::strncmp(type, "linux", 5) == 0) {
    // The Linux console sets its cursor's size with "ESC [ ? n c".
    caps.cursor_shape = CursorShapeStyle::kLinux;
  } else {
    caps.cursor_shape = CursorShapeStyle::kNone;
  }
  return caps;
}

}  // namespace

TerminalCaps CapsOfTerminalType(const char* type) {
  if (type == nullptr || *type == '\0') return TerminalCaps{};
  int status = 0;
  // With a status to fill, terminfo writes no message of its own.
  if (setupterm(type, STDOUT_FILENO, &status) != 0) return TerminalCaps{};
  const TerminalCaps caps = CapsOfLoadedEntry(type);
  del_curterm(cur_term);
  return caps;
}

TerminalCaps ReadTerminalCaps() {
  return CapsOfTerminalType(std::getenv("TERM"));
}

}  // namespace orandelum
