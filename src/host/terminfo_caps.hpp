#pragma once
// The terminal's capabilities from the terminfo database and the environment, read once at
// start. The only place that reads TERM, terminfo, COLORTERM, XTERM_VERSION or NO_COLOR.

#include "core/terminal_caps.hpp"

namespace orandelum {

// The capabilities of the terminal type that TERM names, as COLORTERM, XTERM_VERSION, NO_COLOR
// and STY (GNU screen) amend them (WithColourEnvironment). TERM unset, or a type terminfo does not
// know, gives the xterm-compatible defaults of TerminalCaps.
TerminalCaps ReadTerminalCaps();

// The capabilities of a named terminal type ("xterm-256color", "linux", ...); nullptr or an empty
// name, or a type unknown to terminfo, gives the defaults.
TerminalCaps CapsOfTerminalType(const char* type);

}  // namespace orandelum
