#include "cli/command_line.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/pascha_date.hpp"
#include "calc/pascha_result.hpp"
#include "cli/reader_text.hpp"

namespace orandelum {

namespace {

// Every text below is ASCII, which code page 866 holds as it is.
constexpr std::string_view kHelpLines[] = {
    "Usage: orandelum [OPTION]",
    "A full-screen Orthodox reference in Russian for an 80x25 text terminal.",
    "Without an option (or with --palette) it starts on the terminal; the other",
    "options need none.",
    "",
    "  --help          show this help and exit",
    "  --version       show the version and exit",
    "  --pascha YEAR   show the date of Orthodox Pascha in YEAR, worded as on the",
    "                  Pascha screen",
    "  --list          list every menu and text page: its name and its title",
    "  --print NAME    show the texts of the menu or text page NAME as plain lines",
    "  --palette WHICH show the screens in the text palette's own colours (exact,",
    "                  the default) or in the terminal's sixteen (terminal)",
    "",
    "Texts are written in the character set of the locale (LC_ALL, LC_CTYPE, LANG).",
    "Exit status: 0 on success, 1 when the program cannot run, 2 for a wrong",
    "command line, year or name.",
    "See orandelum(1).",
};

enum class Action : std::uint8_t { kHelp, kVersion, kPascha, kList, kPrint, kPalette };

struct Request {
  Action action = Action::kHelp;
  std::string_view value;  // the year or the name
};

// The answer being written: its texts go out in the locale's character set, and its arguments
// come in from it.
struct Streams {
  HostCharset charset;
  std::string out;
  std::string err;

  // One line of code page 866 text on standard output.
  void Line(std::string_view cp866) { Append(out, cp866); }

  // "orandelum: <what>; see 'orandelum --help'" on standard error. `what` is code page 866; an
  // argument in it has come through Argument.
  int UsageError(const std::string& what) {
    Append(err, "orandelum: " + what + "; see 'orandelum --help'");
    return kExitUsage;
  }

  // An argument as code page 866 text, with '?' for what the code page lacks and for controls.
  [[nodiscard]] std::string Argument(std::string_view text) const {
    return DecodeText(text, charset);
  }

  // The argument between quotes. Appended piece by piece: GCC 12 at -O3 warns falsely
  // (-Wrestrict) on a literal put before a string with +.
  [[nodiscard]] std::string Quoted(std::string_view argument) const {
    std::string quoted(1, '\'');
    quoted += Argument(argument);
    quoted += '\'';
    return quoted;
  }

 private:
  void Append(std::string& stream, std::string_view cp866) const {
    stream += EncodeText(cp866, charset);
    stream += '\n';
  }
};

struct OptionSpec {
  std::string_view name;
  Action action;
  bool takes_value;
};

constexpr OptionSpec kOptions[] = {
    {"--help", Action::kHelp, false},    {"--version", Action::kVersion, false},
    {"--pascha", Action::kPascha, true}, {"--list", Action::kList, false},
    {"--print", Action::kPrint, true},   {"--palette", Action::kPalette, true},
};

// What an option's value is, for the message that it is missing.
std::string_view ValueNeeded(Action action) {
  switch (action) {
    case Action::kPascha:
      return " needs a year";
    case Action::kPalette:
      return " needs 'exact' or 'terminal'";
    default:
      return " needs a name";
  }
}

int Pascha(std::string_view argument, Streams& io) {
  const auto year = ReadPaschaYear(io.Argument(argument));
  if (!year) {
    return io.UsageError("the Pascha screen does not take the year " + io.Quoted(argument) +
                         " (a number other than 0, at most 4 characters)");
  }
  // Without the screen's leading blank.
  const std::string line = PaschaResultLine(year->value, PaschaDate(year->year));
  io.Line(std::string_view(line).substr(1));
  return kExitSuccess;
}

int List(Streams& io) {
  std::size_t width = 0;
  for (const ReaderEntry& entry : ReaderEntries()) width = std::max(width, entry.name.size());
  for (const ReaderEntry& entry : ReaderEntries()) {
    std::string line = entry.name;
    line.append(width + 2 - entry.name.size(), ' ');
    line += entry.Title();
    io.Line(line);
  }
  return kExitSuccess;
}

int Print(std::string_view name, Streams& io) {
  const ReaderEntry* entry = FindReaderEntry(name);
  if (!entry) {
    return io.UsageError("no menu or page is named " + io.Quoted(name) +
                         " ('orandelum --list' names them)");
  }
  for (const std::string& line : PlainLines(*entry)) io.Line(line);
  return kExitSuccess;
}

}  // namespace

std::string_view ProgramVersion() {
  return ORANDELUM_VERSION;
}

namespace {

// The screens' colours for --palette, or a usage error.
int Palette(std::string_view value, Streams& io, std::optional<StartChoice>& start) {
  if (value == "exact") {
    start = StartChoice{.palette = PaletteChoice::kExact};
  } else if (value == "terminal") {
    start = StartChoice{.palette = PaletteChoice::kTerminal};
  } else {
    return io.UsageError("the option '--palette' takes 'exact' or 'terminal', not " +
                         io.Quoted(value));
  }
  return kExitSuccess;
}

// The answer to the arguments; `start` is set instead when the screens are to start.
int Answer(std::span<const std::string_view> args, Streams& io, std::optional<StartChoice>& start) {
  std::vector<Request> requests;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!arg.starts_with("-") || arg == "-") {
      return io.UsageError("unexpected argument " + io.Quoted(arg));
    }
    const std::string_view name = arg.substr(0, arg.find('='));
    const OptionSpec* option = nullptr;
    for (const OptionSpec& o : kOptions) {
      if (o.name == name) option = &o;
    }
    if (!option) return io.UsageError("unknown option " + io.Quoted(arg));
    Request request{option->action, {}};
    if (name.size() < arg.size()) {
      if (!option->takes_value) {
        return io.UsageError("the option " + io.Quoted(name) + " takes no value");
      }
      request.value = arg.substr(name.size() + 1);
    } else if (option->takes_value) {
      if (i + 1 == args.size()) {
        return io.UsageError("the option " + io.Quoted(name) +
                             std::string(ValueNeeded(option->action)));
      }
      request.value = args[++i];
    }
    requests.push_back(request);
  }
  // --help and --version answer whatever else is asked; otherwise one question at a time.
  for (const Action first : {Action::kHelp, Action::kVersion}) {
    for (const Request& r : requests) {
      if (r.action != first) continue;
      if (first == Action::kHelp) {
        for (const std::string_view line : kHelpLines) io.Line(line);
      } else {
        io.Line("orandelum " + std::string(ProgramVersion()));
      }
      return kExitSuccess;
    }
  }
  if (requests.size() > 1) return io.UsageError("one option at a time");
  const Request& r = requests.front();
  switch (r.action) {
    case Action::kPascha:
      return Pascha(r.value, io);
    case Action::kList:
      return List(io);
    case Action::kPrint:
      return Print(r.value, io);
    case Action::kPalette:
      return Palette(r.value, io, start);
    default:
      return kExitSuccess;
  }
}

}  // namespace

std::variant<StartChoice, CommandLineAnswer> RunCommandLine(std::span<const std::string_view> args,
                                                            HostCharset charset) {
  if (args.empty()) return StartChoice{};
  Streams io{.charset = charset, .out = {}, .err = {}};
  std::optional<StartChoice> start;
  const int status = Answer(args, io, start);
  if (start) return *start;
  return CommandLineAnswer{.status = status, .out = std::move(io.out), .err = std::move(io.err)};
}

}  // namespace orandelum
