// The command line answered in the test's own process: options, exit statuses, the wording of
// --pascha against the Pascha screen itself, and the version against the banner.

#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/pascha_screen.hpp"
#include "console/console.hpp"
#include "core/cp866.hpp"
#include "support/in_memory_screens.hpp"
#include "support/memory_backend.hpp"

namespace orandelum {
namespace {

using namespace literals;

// The answer to the arguments, or nothing when the screens are to start.
std::optional<CommandLineAnswer> Answer(const std::vector<std::string>& args) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  const auto result = RunCommandLine(views, HostCharset::kUtf8);
  if (const auto* answer = std::get_if<CommandLineAnswer>(&result)) return *answer;
  return std::nullopt;
}

// The choices the screens start with, or nothing when the arguments are answered.
std::optional<StartChoice> Start(const std::vector<std::string>& args) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  const auto result = RunCommandLine(views, HostCharset::kUtf8);
  if (const auto* start = std::get_if<StartChoice>(&result)) return *start;
  return std::nullopt;
}

std::string Utf8(std::string_view cp866) {
  return EncodeText(cp866, HostCharset::kUtf8);
}

// A row of the model without its trailing blanks.
std::string TrimmedRow(const ScreenModel& m, int row) {
  std::string text = m.RowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The Pascha screen's result line for a typed text (code page 866), or nothing when the screen
// asks again instead.
std::optional<std::string> ScreenResult(const std::string& typed) {
  MemoryBackend backend;
  Console console(backend);
  console.SetColor(8, 7);
  console.ClearScreen();
  backend.PushText(typed);
  backend.PushChar(13);
  backend.PushChar(27);  // at the question: back to the menu; at a new prompt: erases the line
  try {
    if (PaschaScreen(console) != ScreenName::MainMenu) return std::nullopt;
  } catch (const ScriptExhausted&) {
    return std::nullopt;  // asked for a year again
  }
  return TrimmedRow(backend.waits.back(), 7);
}

TEST(CommandLine, NoArgumentsStartTheScreens) {
  EXPECT_FALSE(Answer({}).has_value());
  ASSERT_TRUE(Start({}).has_value());
  EXPECT_EQ(Start({})->palette, PaletteChoice::kExact);
}

TEST(CommandLine, ThePaletteChoiceStartsTheScreensInThoseColours) {
  const struct {
    std::vector<std::string> args;
    PaletteChoice palette;
  } starts[] = {
      {{"--palette=exact"}, PaletteChoice::kExact},
      {{"--palette", "exact"}, PaletteChoice::kExact},
      {{"--palette=terminal"}, PaletteChoice::kTerminal},
      {{"--palette", "terminal"}, PaletteChoice::kTerminal},
  };
  for (const auto& c : starts) {
    SCOPED_TRACE(c.args.back());
    const auto start = Start(c.args);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->palette, c.palette);
  }
  // A wrong or missing value, or another option beside it, is a usage error; --help still
  // answers.
  const std::string see = "; see 'orandelum --help'\n";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } errors[] = {
      {{"--palette"}, "orandelum: the option '--palette' needs 'exact' or 'terminal'" + see},
      {{"--palette=Exact"},
       "orandelum: the option '--palette' takes 'exact' or 'terminal', not 'Exact'" + see},
      {{"--palette="},
       "orandelum: the option '--palette' takes 'exact' or 'terminal', not ''" + see},
      {{"--palette", "terminal", "--list"}, "orandelum: one option at a time" + see},
      {{"--palette=exact", "--palette=terminal"}, "orandelum: one option at a time" + see},
  };
  for (const auto& c : errors) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    const auto answer = Answer(c.args);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, kExitUsage);
    EXPECT_EQ(answer->out, "");
    EXPECT_EQ(answer->err, c.err);
  }
  const auto help = Answer({"--palette=terminal", "--help"});
  ASSERT_TRUE(help.has_value());
  EXPECT_EQ(help->status, 0);
  EXPECT_EQ(help->out.rfind("Usage: orandelum", 0), 0U);
}

TEST(CommandLine, OptionsAndTheirExitStatuses) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out_starts;  // "" for no output
    std::string err;         // the whole of standard error
  };
  const std::string see = "; see 'orandelum --help'\n";
  const Case cases[] = {
      {{"--help"}, 0, "Usage: orandelum [OPTION]\n", ""},
      {{"--list", "--help"}, 0, "Usage: orandelum", ""},
      {{"--version"}, 0, "orandelum 1.03\n", ""},
      {{"--pascha", "2001"}, 0, "", ""},
      {{"--pascha=2001"}, 0, "", ""},
      {{"--list"}, 0, "main-menu ", ""},
      {{"--print", "creed"}, 0, "", ""},
      {{"--print=creed"}, 0, "", ""},
      {{"--bogus"}, 2, "", "orandelum: unknown option '--bogus'" + see},
      {{"-x"}, 2, "", "orandelum: unknown option '-x'" + see},
      {{"stray"}, 2, "", "orandelum: unexpected argument 'stray'" + see},
      {{"-"}, 2, "", "orandelum: unexpected argument '-'" + see},
      {{"--version", "extra"}, 2, "", "orandelum: unexpected argument 'extra'" + see},
      {{"--pascha"}, 2, "", "orandelum: the option '--pascha' needs a year" + see},
      {{"--print"}, 2, "", "orandelum: the option '--print' needs a name" + see},
      {{"--list=all"}, 2, "", "orandelum: the option '--list' takes no value" + see},
      {{"--list", "--print", "creed"}, 2, "", "orandelum: one option at a time" + see},
      {{"--print", "nothing"},
       2,
       "",
       "orandelum: no menu or page is named 'nothing' ('orandelum --list' names them)" + see},
      {{"--pascha", "12345"},
       2,
       "",
       "orandelum: the Pascha screen does not take the year '12345' (a number other than 0, at "
       "most 4 characters)" +
           see},
  };
  for (const Case& c : cases) {
    const auto answer = Answer(c.args);
    ASSERT_TRUE(answer.has_value());
    const std::string what = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(answer->status, c.status) << what;
    EXPECT_EQ(answer->err, c.err) << what;
    EXPECT_EQ(answer->out.empty(), c.status != 0) << what;
    EXPECT_EQ(answer->out.rfind(c.out_starts, 0), 0U) << what << ": " << answer->out;
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string help = Answer({"--help"})->out;
  for (const char* option :
       {"--help", "--version", "--pascha YEAR", "--list", "--print NAME", "--palette WHICH"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, AnEchoedArgumentCarriesNoControlCharacter) {
  const auto answer =
      Answer({"--\x1b[2J\x9b"
              "1m\x07"});
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->status, 2);
  for (const char b : answer->err) {
    const auto code = static_cast<unsigned char>(b);
    EXPECT_TRUE(code >= 32 || b == '\n') << int{code};
    EXPECT_NE(code, 0x9B);
  }
  EXPECT_NE(answer->err.find("'--?[2J?1m?'"), std::string::npos) << answer->err;
}

TEST(CommandLine, PaschaIsTheScreensResultLineWithoutItsLeadingBlank) {
  // Years the screen takes and years it asks again for; the second value tells which.
  const std::vector<std::string> typed = {
      "2001", "2002", "1970", "2010", "2024", "2025",  "2100", "0033", "33",   "1",    "2.5",
      "3.5",  ".5",   "-100", "-1",   "20x1", "1e9",   "9999", "-999", "1e3",  " 1 9", "&H10",
      "",     "0",    "0.0",  "-0",   "abc",  "12345", "9e9",  "-9e9", "9e99", ".",
  };
  int taken = 0;
  for (const std::string& text : typed) {
    const auto screen = ScreenResult(text);
    const auto answer = Answer({"--pascha", text});
    ASSERT_TRUE(answer.has_value());
    if (!screen) {
      EXPECT_EQ(answer->status, 2) << text;
      EXPECT_EQ(answer->out, "") << text;
      EXPECT_NE(answer->err.find("'" + text + "'"), std::string::npos) << answer->err;
      continue;
    }
    ++taken;
    ASSERT_EQ(screen->rfind(" В"_cp, 0), 0U) << text;
    EXPECT_EQ(answer->status, 0) << text;
    EXPECT_EQ(answer->out, Utf8(screen->substr(1)) + "\n") << text;
    EXPECT_EQ(answer->err, "") << text;
  }
  EXPECT_EQ(taken, 22);  // the table keeps both kinds
}

TEST(CommandLine, PaschaWordsTheSettledCases) {
  EXPECT_EQ(Answer({"--pascha", "2001"})->out,
            Utf8("В 2001 году православная ПАСХА празднуется 15 апреля"_cp) + "\n");
  EXPECT_EQ(Answer({"--pascha", "-100"})->out,
            Utf8("В-100 году православная ПАСХА празднуется 16 апреля"_cp) + "\n");
}

TEST(CommandLine, TheVersionIsTheOneTheBannerShows) {
  const ScreenModel exit_screen = testing::ScreensAfter(ScreenName::ExitScreen, {});
  const std::string banner = "Orandelum " + std::string(ProgramVersion()) + " ";
  bool shown = false;
  for (int row = 1; row <= kRows; ++row) {
    shown = shown || exit_screen.RowText(row).find(banner) != std::string::npos;
  }
  EXPECT_TRUE(shown) << banner;
}

}  // namespace
}  // namespace orandelum
