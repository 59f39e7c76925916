#include "cli/command_line.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/calendar_text.hpp"
#include "cli/program_version.hpp"
#include "cli/reader_text.hpp"
#include "core/quoted_text.hpp"
#include "screens/calc/pascha_date.hpp"
#include "screens/calc/pascha_result.hpp"

namespace orandelum {

namespace {

// Every text below is ASCII, which code page 866 holds as it is.
constexpr std::string_view kHelpLines[] = {
    "Usage: orandelum [OPTION]",
    "A full-screen Orthodox reference in Russian for an 80x25 text terminal.",
    "Without an option, or with --palette alone, it starts on the terminal.",
    "",
    "  --help          show this help and exit",
    "  --version       show the version and exit",
    "  --pascha YEAR   show the date of Orthodox Pascha in YEAR, worded as on the",
    "                  Pascha screen, with the real date where its 13 days miss it",
    "  --list          list every menu and text page: its name and its title",
    "  --print NAME    show the texts of the menu or text page NAME as plain lines",
    "  --day DATE      show the civil DATE (YYYY-MM-DD) with its old-style date, its",
    "                  feasts, its fast and the days until Pascha",
    "  --today         the same for today's local date",
    "  --calendar YEAR list the feasts, fasts and fast-free weeks of the civil YEAR",
    "  --ics YEAR      write the same as an iCalendar file (UTF-8)",
    "  --palette WHICH colours: exact (the default) or the terminal's own (terminal)",
    "",
    "Church days, 1583-9999: Pascha by the Julian computus, other feasts on their",
    "old-style dates, both carried by the real difference of the calendars; the",
    "four fasts, the one-day fasts, Wednesdays and Fridays but in fast-free weeks.",
    "Texts are written in the character set of the locale (LC_ALL, LC_CTYPE, LANG).",
    "Exit status: 0 on success, 1 when the program cannot run, 2 for a wrong",
    "command line, year, date or name.",
    "See orandelum(1).",
};

enum class Action : std::uint8_t {
  kHelp,
  kVersion,
  kPascha,
  kList,
  kPrint,
  kDay,
  kToday,
  kCalendar,
  kIcs,
  kPalette,
};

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

  // Bytes on standard output as they are, in no character set of the locale's.
  void Bytes(std::string_view bytes) { out += bytes; }

  // "orandelum: <what>; see 'orandelum --help'" on standard error. `what` is code page 866; an
  // argument in it has come through Argument.
  int UsageError(const std::string& what) {
    Append(err, "orandelum: " + what + "; see 'orandelum --help'");
    return kExitUsage;
  }

  // "orandelum: <what>" on standard error, for a failure that is no fault of the command line.
  void Error(const std::string& what) { Append(err, "orandelum: " + what); }

  // An argument as code page 866 text, with '?' for what the code page lacks and for controls.
  [[nodiscard]] std::string Argument(std::string_view text) const {
    return DecodeText(text, charset);
  }

  // The argument between quotes, cut to its first 64 characters and with its control characters
  // shown as \x1B and the like (QuotedText).
  [[nodiscard]] std::string Quoted(std::string_view argument) const {
    return QuotedText(argument, charset);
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
    {"--print", Action::kPrint, true},   {"--day", Action::kDay, true},
    {"--today", Action::kToday, false},  {"--calendar", Action::kCalendar, true},
    {"--ics", Action::kIcs, true},       {"--palette", Action::kPalette, true},
};

int Pascha(std::string_view argument, Streams& io) {
  const auto year = ReadPaschaYear(io.Argument(argument));
  if (!year) {
    return io.UsageError("the Pascha screen does not take the year " + io.Quoted(argument) +
                         " (a number other than 0, at most 4 characters)");
  }
  // Without the screen's leading blank.
  const std::string line = PaschaResultLine(year->value, PaschaDate(year->year));
  io.Line(std::string_view(line).substr(1));
  if (const auto real = RealPaschaLine(year->year)) io.Line(*real);
  return kExitSuccess;
}

int Day(std::string_view argument, Streams& io) {
  const DateArgument read = ReadCalendarDate(io.Argument(argument));
  if (!read.date) {
    return io.UsageError("the date " + io.Quoted(argument) + " " + std::string(read.problem));
  }
  for (const std::string& line : DayLines(CivilDay(*read.date))) io.Line(line);
  return kExitSuccess;
}

int Today(const LocalTimeSource& local_time, Streams& io) {
  const LocalTime now = local_time ? local_time() : LocalTime{};
  const CalendarDate today{now.year, now.month, now.day};
  if (!local_time || today.year < kFirstCalendarYear || today.year > kLastCalendarYear) {
    io.Error("today's date is not in the years 1583 to 9999");
    return kExitFailure;
  }
  for (const std::string& line : DayLines(CivilDay(today))) io.Line(line);
  return kExitSuccess;
}

int Year(Action action, std::string_view argument, Streams& io) {
  const YearArgument read = ReadCalendarYear(io.Argument(argument));
  if (!read.year) {
    return io.UsageError("the year " + io.Quoted(argument) + " " + std::string(read.problem));
  }
  if (action == Action::kIcs) {
    io.Bytes(IcsText(*read.year));
  } else {
    for (const std::string& line : CalendarLines(*read.year)) io.Line(line);
  }
  return kExitSuccess;
}

// What an option's value is called in a message.
std::string_view ValueName(Action action) {
  switch (action) {
    case Action::kPascha:
    case Action::kCalendar:
    case Action::kIcs:
      return "a year";
    case Action::kDay:
      return "a date";
    case Action::kPalette:
      return "'exact' or 'terminal'";
    default:
      return "a name";
  }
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
int Answer(std::span<const std::string_view> args, const LocalTimeSource& local_time, Streams& io,
           std::optional<StartChoice>& start) {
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
        return io.UsageError("the option " + io.Quoted(name) + " needs " +
                             std::string(ValueName(option->action)));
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
    case Action::kDay:
      return Day(r.value, io);
    case Action::kToday:
      return Today(local_time, io);
    case Action::kCalendar:
    case Action::kIcs:
      return Year(r.action, r.value, io);
    case Action::kPalette:
      return Palette(r.value, io, start);
    default:
      return kExitSuccess;
  }
}

}  // namespace

std::variant<StartChoice, CommandLineAnswer> RunCommandLine(std::span<const std::string_view> args,
                                                            HostCharset charset,
                                                            const LocalTimeSource& local_time) {
  if (args.empty()) return StartChoice{};
  Streams io{.charset = charset, .out = {}, .err = {}};
  std::optional<StartChoice> start;
  const int status = Answer(args, local_time, io, start);
  if (start) return *start;
  return CommandLineAnswer{.status = status, .out = std::move(io.out), .err = std::move(io.err)};
}

}  // namespace orandelum
