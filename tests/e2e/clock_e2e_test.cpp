// The program's wall clock at its edges, faked by libfaketime: the second before 1970 (a clock
// value of -1) and clocks so far off that the year does not fit an int.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/pty_terminal.hpp"
#include "support/run_program.hpp"

namespace orandelum {
namespace {

using testing::ProgramRun;
using testing::PtyOptions;
using testing::PtyTerminal;
using testing::RunProgram;

// --today with the clock at `faked` (libfaketime's FAKETIME form), in UTC.
ProgramRun TodayAt(const std::string& faked) {
  std::vector<std::string> env = testing::FakedClock(faked);
  env.insert(env.end(), {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TZ=UTC"});
  return RunProgram({"--today"}, env);
}

TEST(ClockAtItsEdges, TheSecondBefore1970IsThatSecond) {
  const ProgramRun today = TodayAt("1969-12-31 23:59:59");
  EXPECT_EQ(today.status, 0) << today.err << "(scripts/install-deps --test installs faketime)";
  EXPECT_EQ(today.err, "");
  // 31 December 1969 is 18 December in the Julian calendar, thirteen days behind in that century.
  EXPECT_EQ(today.out.substr(0, today.out.find('\n')),
            "среда, 31 декабря 1969 года (18 декабря по старому стилю)");
  EXPECT_EQ(today.out, RunProgram({"--day", "1969-12-31"}, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"}).out);
}

TEST(ClockAtItsEdges, TheStartScreenShowsTheDateOfTheSecondBefore1970) {
  PtyOptions options;
  options.faketime = "1969-12-31 23:59:59";
  // The clock stands still at that second, so the start cannot carry it past midnight.
  options.env = {"TZ=UTC", "FAKETIME=1969-12-31 23:59:59"};
  PtyTerminal term(options);
  ASSERT_TRUE(term.WaitUntil(testing::StartScreenShown)) << term.ScreenText();
  EXPECT_TRUE(term.WaitUntil([](const PtyTerminal& t) {
    return t.RowText(14).find(" Сегодня 31 декабря 1969 года ") != std::string::npos;
  })) << term.ScreenText();
}

// A clock of `seconds` since 1970 as libfaketime's offset from now.
std::string OffsetTo(long long seconds) {
  const long long offset = seconds - static_cast<long long>(std::time(nullptr));
  return (offset < 0 ? "-" : "+") + std::to_string(offset < 0 ? -offset : offset);
}

TEST(ClockAtItsEdges, AYearThatAnIntCannotHoldIsRefusedAsAnyYearOutOfRange) {
  // The mean Gregorian year, exact over every 400 years.
  constexpr long long kYearSeconds = 31'556'952;
  const long long clocks[] = {
      68'000'000'000'000'000,                   // beyond the C library's broken-down years
      (2'147'484'597LL - 1970) * kYearSeconds,  // a year past the int's end, its offset not
      -68'000'000'000'000'000,                  // as far back
  };
  for (const long long clock : clocks) {
    const ProgramRun today = TodayAt(OffsetTo(clock));
    EXPECT_EQ(today.status, 1) << clock;
    EXPECT_EQ(today.out, "") << clock;
    // Nothing but the refusal: no sanitizer's report either.
    EXPECT_EQ(today.err, "orandelum: today's date is not in the years 1583 to 9999\n") << clock;
  }
}

}  // namespace
}  // namespace orandelum
