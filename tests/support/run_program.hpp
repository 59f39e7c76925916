#pragma once
// Runs a program off a terminal: standard input from /dev/null, standard output and standard
// error into pipes that are read to their end, for tests of the command line.

#include <string>
#include <vector>

namespace orandelum::testing {

struct ProgramRun {
  bool exited = false;  // ended by exit(); `status` holds its status
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `program` with `args` (argv[1..]) and the parent's environment with `env` entries
// (NAME=VALUE) added or replaced; LANGUAGE is dropped so that messages cannot change.
ProgramRun RunProgram(const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {},
                      const std::string& program = ORANDELUM_BINARY);

// The environment entries that run a program with its wall clock faked by libfaketime at `when`,
// in FAKETIME's forms: "2025-04-20 00:00:01" stands still at that second, "@2025-04-20 00:00:01"
// starts there and runs on, "+60" is an offset from now. The library is preloaded itself, not
// through the faketime wrapper, whose shared semaphores outlive a run that was killed and then
// refuse a later run that gets the same process number. A sanitized build is told to accept it
// ahead of its runtime (libfaketime only wraps the clock calls).
std::vector<std::string> FakedClock(const std::string& when);

// The lines of a program's output, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// Whether `line` is one of `lines`, whole.
bool HasLine(const std::vector<std::string>& lines, const std::string& line);

// UTF-8 text in another character set, converted by the C library (iconv); "" when it cannot be.
std::string FromUtf8(const std::string& text, const char* codeset);

// Makes a locale with localedef (e.g. "ru_RU", "KOI8-R") under a directory of its own, once per
// process; returns the LOCPATH and LANG entries that select it, or nothing when localedef fails.
std::vector<std::string> MadeLocale(const std::string& source, const std::string& charmap);

}  // namespace orandelum::testing
