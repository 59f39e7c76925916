#pragma once
// The terminal's capabilities from the terminfo database and the environment, read once at
// start. The only place that reads TERM, terminfo, COLORTERM, XTERM_VERSION, MLTERM or
// NO_COLOR.

#include <string>
#include <vector>

#include "core/terminal_caps.hpp"

namespace orandelum {

// The capabilities of the terminal type that TERM names, as COLORTERM, XTERM_VERSION, MLTERM,
// NO_COLOR and STY (GNU screen) amend them (WithColourEnvironment). TERM unset, or a type terminfo
// does not know, gives the xterm-compatible defaults of TerminalCaps. When TERM names an entry that
// is there but cannot be read, in every folder that has one, `unreadable_type` (when given) is set
// to TERM's value (and to "" otherwise), and the defaults are given.
TerminalCaps ReadTerminalCaps(std::string* unreadable_type = nullptr);

// The capabilities of a named terminal type ("xterm-256color", "linux", ...); nullptr or an empty
// name, or a type unknown to terminfo, gives the defaults. `unreadable` (when given) tells whether
// an entry of that name is there but none of them could be read (damaged, not a regular file).
TerminalCaps CapsOfTerminalType(const char* type, bool* unreadable = nullptr);

// Whether the program runs inside GNU screen (STY is set).
bool InsideGnuScreen();

// The folders an entry is looked for in, in order, each once: TERMINFO, ~/.terminfo, those of
// TERMINFO_DIRS (an empty one stands for the system's), then the system's.
std::vector<std::string> TerminfoFolders();

}  // namespace orandelum
