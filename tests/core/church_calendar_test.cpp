// The church year: day numbers against a count of days in both calendars, the real difference of
// the calendars, Pascha against python3-dateutil, and the feasts, fasts and fast-free weeks of
// several years against published church calendars.

#include "core/church_calendar.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "support/run_program.hpp"

namespace orandelum {
namespace {

CalendarDate Date(const char* text) {
  CalendarDate d;
  EXPECT_EQ(std::sscanf(text, "%d-%d-%d", &d.year, &d.month, &d.day), 3) << text;
  return d;
}

DayNumber Civil(const char* text) {
  return CivilDay(Date(text));
}

std::string Text(DayNumber day) {
  const CalendarDate d = CivilDate(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
  return text;
}

// The next date by the months' lengths, with the leap rule of one calendar or the other.
CalendarDate NextDate(CalendarDate d, bool civil) {
  const bool leap = d.year % 4 == 0 && (!civil || d.year % 100 != 0 || d.year % 400 == 0);
  const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (++d.day > lengths[d.month - 1]) {
    d.day = 1;
    if (++d.month > 12) {
      d.month = 1;
      ++d.year;
    }
  }
  return d;
}

// Both calendars counted day by day from the calendar reform, when the old-style 4 October 1582
// (Julian day 2299160) was followed by the civil 15 October, to the end of the year 9999.
TEST(ChurchCalendar, DayNumbersCountTheDaysOfBothCalendars) {
  CalendarDate civil{1582, 10, 15};
  CalendarDate old{1582, 10, 5};
  ASSERT_EQ(OldStyleDay({1582, 10, 4}), 2299160);
  for (DayNumber day = 2299161; civil.year < 10000; ++day) {
    ASSERT_EQ(CivilDay(civil), day) << civil.year << "-" << civil.month << "-" << civil.day;
    ASSERT_EQ(CivilDate(day), civil) << day;
    ASSERT_EQ(OldStyleDay(old), day) << old.year << "-" << old.month << "-" << old.day;
    ASSERT_EQ(OldStyleDate(day), old) << day;
    // Where the old-style date is also a civil one, it is that many days earlier.
    if (!(old.month == 2 && old.day == 29)) {
      ASSERT_EQ(CivilDay(old) + OldStyleDifference(day), day) << day;
    }
    civil = NextDate(civil, true);
    old = NextDate(old, false);
  }
  EXPECT_EQ(Civil("2000-01-01"), 2451545);  // the Julian day number of astronomy
  EXPECT_TRUE(IsCivilDate(Date("2024-02-29")));
  EXPECT_TRUE(IsCivilDate(Date("2000-02-29")));
  for (const char* impossible : {"2025-02-30", "2100-02-29", "2025-04-31", "2025-13-01",
                                 "2025-00-10", "2025-01-00", "2025-12-32"}) {
    EXPECT_FALSE(IsCivilDate(Date(impossible))) << impossible;
  }
}

TEST(ChurchCalendar, WeekdaysAndTheDifferenceOfTheCalendars) {
  EXPECT_EQ(WeekdayOf(Civil("1582-10-15")), Weekday::kFriday);
  EXPECT_EQ(WeekdayOf(Civil("2000-01-01")), Weekday::kSaturday);
  EXPECT_EQ(WeekdayOf(Civil("2025-04-20")), Weekday::kSunday);
  EXPECT_EQ(WeekdayOf(Civil("2025-04-23")), Weekday::kWednesday);
  struct Case {
    const char* old_style;
    int difference;
  };
  const Case cases[] = {
      {"1583-01-01", 10}, {"1700-02-28", 10}, {"1700-02-29", 11}, {"1700-03-01", 11},
      {"1900-02-28", 12}, {"1900-02-29", 13}, {"1900-03-01", 13}, {"2100-02-28", 13},
      {"2100-02-29", 14}, {"2100-03-01", 14}, {"2200-02-29", 15}, {"2300-02-29", 16},
      {"2400-02-29", 16},  // no step in a century year that the civil calendar also leaps
      {"9999-10-18", 73},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OldStyleDifference(OldStyleDay(Date(c.old_style))), c.difference) << c.old_style;
  }
  // The old-style 29 February 2100 is the civil 14 March.
  EXPECT_EQ(Text(OldStyleDay(Date("2100-02-29"))), "2100-03-14");
}

// python3-dateutil's Orthodox Pascha, one line "year month day" each year.
TEST(ChurchCalendar, PaschaAgreesWithDateutilFrom1583To4099) {
  const testing::ProgramRun run =
      testing::RunProgram({"-c",
                           "from dateutil.easter import easter, EASTER_ORTHODOX\n"
                           "for y in range(1583, 4100):\n"
                           "    d = easter(y, EASTER_ORTHODOX)\n"
                           "    print(d.year, d.month, d.day)\n"},
                          {}, "/usr/bin/python3");
  ASSERT_EQ(run.status, 0) << run.err << "(scripts/install-deps --test installs python3-dateutil)";
  std::istringstream in(run.out);
  int years = 0;
  for (CalendarDate d; in >> d.year >> d.month >> d.day; ++years) {
    EXPECT_EQ(CivilDate(PaschaOf(d.year)), d) << d.year;
  }
  EXPECT_EQ(years, 4099 - 1583 + 1);
}

// The days of several years, from published Orthodox calendars (2025, 2024, 2010, 1983) and
// from dateutil's Pascha with the old-style dates counted by hand (2100, 2101, 1899). Each span
// is its first and last civil day; Svyatki is the one that begins in the year before.
TEST(ChurchCalendar, TheFeastsFastsAndWeeksOfSeveralYears) {
  struct Span {
    const char* key;
    const char* first;
    const char* last;
  };
  struct Year {
    int year;
    const char* pascha;
    const char* nativity;
    int apostles_fast_days;
    Span spans[9];
  };
  const Year years[] = {
      {2025,
       "2025-04-20",
       "2025-01-07",
       26,
       {{"great-lent", "2025-03-03", "2025-04-19"},
        {"apostles-fast", "2025-06-16", "2025-07-11"},
        {"dormition-fast", "2025-08-14", "2025-08-27"},
        {"nativity-fast", "2025-11-28", "2026-01-06"},
        {"svyatki", "2025-01-07", "2025-01-17"},
        {"publican-and-pharisee", "2025-02-10", "2025-02-16"},
        {"maslenitsa", "2025-02-24", "2025-03-02"},
        {"bright-week", "2025-04-20", "2025-04-26"},
        {"trinity-week", "2025-06-09", "2025-06-15"}}},
      {2024,
       "2024-05-05",
       "2024-01-07",
       11,
       {{"great-lent", "2024-03-18", "2024-05-04"},
        {"apostles-fast", "2024-07-01", "2024-07-11"},
        {"dormition-fast", "2024-08-14", "2024-08-27"},
        {"nativity-fast", "2024-11-28", "2025-01-06"},
        {"svyatki", "2024-01-07", "2024-01-17"},
        {"publican-and-pharisee", "2024-02-26", "2024-03-03"},
        {"maslenitsa", "2024-03-11", "2024-03-17"},
        {"bright-week", "2024-05-05", "2024-05-11"},
        {"trinity-week", "2024-06-24", "2024-06-30"}}},
      {2010,
       "2010-04-04",
       "2010-01-07",
       42,  // the earliest Pascha, 22 March old style: the longest Apostles' fast
       {{"great-lent", "2010-02-15", "2010-04-03"},
        {"apostles-fast", "2010-05-31", "2010-07-11"},
        {"dormition-fast", "2010-08-14", "2010-08-27"},
        {"nativity-fast", "2010-11-28", "2011-01-06"},
        {"svyatki", "2010-01-07", "2010-01-17"},
        {"publican-and-pharisee", "2010-01-25", "2010-01-31"},
        {"maslenitsa", "2010-02-08", "2010-02-14"},
        {"bright-week", "2010-04-04", "2010-04-10"},
        {"trinity-week", "2010-05-24", "2010-05-30"}}},
      {1983,
       "1983-05-08",
       "1983-01-07",
       8,  // the latest Pascha, 25 April old style: the shortest Apostles' fast
       {{"great-lent", "1983-03-21", "1983-05-07"},
        {"apostles-fast", "1983-07-04", "1983-07-11"},
        {"dormition-fast", "1983-08-14", "1983-08-27"},
        {"nativity-fast", "1983-11-28", "1984-01-06"},
        {"svyatki", "1983-01-07", "1983-01-17"},
        {"publican-and-pharisee", "1983-02-28", "1983-03-06"},
        {"maslenitsa", "1983-03-14", "1983-03-20"},
        {"bright-week", "1983-05-08", "1983-05-14"},
        {"trinity-week", "1983-06-27", "1983-07-03"}}},
      {2100,
       "2100-05-02",
       "2100-01-07",  // 25 December 2099 old style, still 13 days behind
       15,
       {{"great-lent", "2100-03-15", "2100-05-01"},
        {"apostles-fast", "2100-06-28", "2100-07-12"},
        {"dormition-fast", "2100-08-15", "2100-08-28"},
        {"nativity-fast", "2100-11-29", "2101-01-07"},
        {"svyatki", "2100-01-07", "2100-01-17"},
        {"publican-and-pharisee", "2100-02-22", "2100-02-28"},
        {"maslenitsa", "2100-03-08", "2100-03-14"},
        {"bright-week", "2100-05-02", "2100-05-08"},
        {"trinity-week", "2100-06-21", "2100-06-27"}}},
      {2101,
       "2101-04-24",
       "2101-01-08",
       23,
       {{"great-lent", "2101-03-07", "2101-04-23"},
        {"apostles-fast", "2101-06-20", "2101-07-12"},
        {"dormition-fast", "2101-08-15", "2101-08-28"},
        {"nativity-fast", "2101-11-29", "2102-01-07"},
        {"svyatki", "2101-01-08", "2101-01-18"},
        {"publican-and-pharisee", "2101-02-14", "2101-02-20"},
        {"maslenitsa", "2101-02-28", "2101-03-06"},
        {"bright-week", "2101-04-24", "2101-04-30"},
        {"trinity-week", "2101-06-13", "2101-06-19"}}},
      {1899,
       "1899-04-30",
       "1899-01-06",
       15,
       {{"great-lent", "1899-03-13", "1899-04-29"},
        {"apostles-fast", "1899-06-26", "1899-07-10"},
        {"dormition-fast", "1899-08-13", "1899-08-26"},
        {"nativity-fast", "1899-11-27", "1900-01-05"},
        {"svyatki", "1899-01-06", "1899-01-16"},
        {"publican-and-pharisee", "1899-02-20", "1899-02-26"},
        {"maslenitsa", "1899-03-06", "1899-03-12"},
        {"bright-week", "1899-04-30", "1899-05-06"},
        {"trinity-week", "1899-06-19", "1899-06-25"}}},
  };
  for (const Year& y : years) {
    SCOPED_TRACE(y.year);
    const std::vector<ChurchDay> days = ChurchYear(y.year);
    const auto find = [&days, &y](std::string_view key) -> const ChurchDay* {
      for (const ChurchDay& d : days) {
        if (d.rule->key == key && CivilDate(d.first).year == y.year) return &d;
      }
      return nullptr;
    };
    ASSERT_NE(find("pascha"), nullptr);
    EXPECT_EQ(Text(find("pascha")->first), y.pascha);
    EXPECT_EQ(Text(PaschaOf(y.year)), y.pascha);
    ASSERT_NE(find("nativity"), nullptr);
    EXPECT_EQ(Text(find("nativity")->first), y.nativity);
    for (const Span& s : y.spans) {
      const ChurchDay* d = find(s.key);
      ASSERT_NE(d, nullptr) << s.key;
      EXPECT_EQ(Text(d->first), s.first) << s.key;
      EXPECT_EQ(Text(d->last), s.last) << s.key;
      // A Wednesday in each span keeps it.
      DayNumber wednesday = d->first;
      while (WeekdayOf(wednesday) != Weekday::kWednesday) ++wednesday;
      ASSERT_TRUE(d->Contains(wednesday)) << s.key;
      const DayFast fast = FastOn(wednesday);
      EXPECT_EQ(fast.kind,
                d->rule->kind == ChurchDayKind::kFast ? FastKind::kFast : FastKind::kFastFreeWeek)
          << s.key << " " << Text(wednesday);
      EXPECT_EQ(fast.day.rule->key, s.key) << Text(wednesday);
      if (s.key == std::string_view("apostles-fast")) {
        EXPECT_EQ(d->last - d->first + 1, y.apostles_fast_days);
      }
    }
    // The Wednesday and the Friday after Antipascha are fast days; the Saturday is not.
    const DayNumber pascha = PaschaOf(y.year);
    EXPECT_EQ(FastOn(pascha + 10).kind, FastKind::kWeekday);
    EXPECT_EQ(FastOn(pascha + 12).kind, FastKind::kWeekday);
    EXPECT_EQ(FastOn(pascha + 13).kind, FastKind::kNone);
    // The eve of the Theophany is a fast day; the Theophany is none, even on a Wednesday or a
    // Friday (1983, 1899: Wednesday; 2024: Friday).
    const ChurchDay* theophany = find("theophany");
    ASSERT_NE(theophany, nullptr);
    EXPECT_EQ(FastOn(theophany->first - 1).kind, FastKind::kOneDayFast);
    EXPECT_EQ(FastOn(theophany->first - 1).day.rule->key, "theophany-eve");
    EXPECT_EQ(FastOn(theophany->first).kind, FastKind::kNone) << Text(theophany->first);
    for (const char* feast : {"beheading", "exaltation"}) {
      ASSERT_NE(find(feast), nullptr) << feast;
      EXPECT_EQ(FastOn(find(feast)->first).kind, FastKind::kOneDayFast) << feast;
    }
  }
}

// In every year the calendar lists each day and span that overlaps it, in the order of the first
// days, with one Pascha; the Apostles' fast lasts from 8 to 42 days.
TEST(ChurchCalendar, EveryYearIsOrderedAndKeepsItsBounds) {
  int shortest = 100;
  int longest = 0;
  for (int year = kFirstCalendarYear; year <= kLastCalendarYear; ++year) {
    const std::vector<ChurchDay> days = ChurchYear(year);
    const DayNumber first = CivilDay({year, 1, 1});
    const DayNumber last = CivilDay({year, 12, 31});
    int paschas = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
      const ChurchDay& d = days[i];
      ASSERT_TRUE(d.first <= last && d.last >= first) << year << " " << d.rule->key;
      ASSERT_LE(d.first, d.last) << year << " " << d.rule->key;
      if (i > 0) {
        ASSERT_LE(days[i - 1].first, d.first) << year << " " << d.rule->key;
      }
      if (d.rule->key == "pascha") {
        ++paschas;
        ASSERT_EQ(d.first, PaschaOf(year));
      }
      if (d.rule->key == "apostles-fast" && CivilDate(d.first).year == year) {
        shortest = std::min(shortest, d.last - d.first + 1);
        longest = std::max(longest, d.last - d.first + 1);
      }
    }
    ASSERT_EQ(paschas, 1) << year;
  }
  EXPECT_EQ(shortest, 8);
  EXPECT_EQ(longest, 42);
}

TEST(ChurchCalendar, TheFeastsOfADay) {
  // The Annunciation on Pascha (Kyriopascha): 7 April 1991.
  std::vector<std::string_view> keys;
  for (const ChurchDay& d : FeastsOn(Civil("1991-04-07"))) keys.push_back(d.rule->key);
  EXPECT_EQ(keys, (std::vector<std::string_view>{"pascha", "annunciation"}));
  // A fast or a week is no feast of the day; the apostle John has two days.
  EXPECT_TRUE(FeastsOn(Civil("2025-03-05")).empty());
  EXPECT_EQ(FeastsOn(Civil("2025-05-21")).at(0).rule->key, "john-the-theologian");
  EXPECT_EQ(FeastsOn(Civil("2025-10-09")).at(0).rule->key, "john-the-theologian");
  EXPECT_EQ(FeastsOn(Civil("2025-01-30")).at(0).rule->troparion, ScreenName::TroparionPage14);
}

// A fingerprint of all that the rules give (FNV-1a over every listed day and span of two
// centuries and the fast of every day of four years), held together with the revision that the
// calendar file stamps its events with: a change of the rules that leaves the revision as it was
// fails here.
class Fingerprint {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    Add(static_cast<std::int64_t>(bytes.size()));
  }
  void Add(std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ = (hash_ ^ static_cast<std::uint64_t>((value >> (8 * i)) & 0xFF)) * 0x100000001b3ULL;
    }
  }
  [[nodiscard]] std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::uint64_t RulesFingerprint() {
  Fingerprint f;
  for (int year = 1900; year <= 2100; ++year) {
    for (const ChurchDay& d : ChurchYear(year)) {
      const ChurchRule& r = *d.rule;
      f.Add(r.key);
      f.Add(r.name);
      f.Add(static_cast<int>(r.kind));
      f.Add(d.first);
      f.Add(d.last);
      f.Add(r.troparion ? static_cast<int>(*r.troparion) : -1);
      f.Add(r.fast_day * 4 + r.no_meat * 2 + r.lifts_fast);
    }
  }
  for (DayNumber day = Civil("2024-01-01"); day <= Civil("2027-12-31"); ++day) {
    const DayFast fast = FastOn(day);
    f.Add(static_cast<int>(fast.kind));
    f.Add(fast.day.rule != nullptr ? fast.day.rule->key : "");
  }
  return f.Value();
}

TEST(ChurchCalendar, TheRevisionMovesWithTheRules) {
  struct Revision {
    std::string_view revised;
    std::uint64_t fingerprint;
  };
  // Write here the new revision and the fingerprint printed below, together.
  constexpr Revision kRecorded = {"20261221T000000Z", 0xd947db0396a3f6b1ULL};
  const std::uint64_t now = RulesFingerprint();
  if (now != kRecorded.fingerprint) {
    EXPECT_NE(kChurchRulesRevised, kRecorded.revised)
        << "the rules of the church year changed: move kChurchRulesRevised forward";
    ADD_FAILURE() << "record the revision " << kChurchRulesRevised << " with the fingerprint 0x"
                  << std::hex << now << "ULL";
  }
  EXPECT_EQ(kChurchRulesRevised, kRecorded.revised)
      << "kChurchRulesRevised moved, the rules did not: record the new revision";
}

}  // namespace
}  // namespace orandelum
