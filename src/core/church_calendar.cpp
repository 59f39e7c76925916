#include "core/church_calendar.hpp"

#include <algorithm>

#include "core/cp866.hpp"

namespace orandelum {

namespace {

using namespace literals;

// The remainder of `value` divided by `divisor` (> 0), between 0 and divisor - 1 for every sign
// of `value`.
constexpr int Mod(std::int32_t value, int divisor) {
  const int r = static_cast<int>(value % divisor);
  return r < 0 ? r + divisor : r;
}

// Floor division for the day-number formulas, which run below zero for early years.
constexpr int FloorDiv(int value, int divisor) {
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The parts of a date that both calendars count alike: the year from 4800 BC, the month from
// March, so that the leap day ends a year; and the days of the months from March to the month.
struct MarchYear {
  int year;
  int month;
};
constexpr MarchYear FromMarch(CalendarDate date) {
  const int a = date.month <= 2 ? 1 : 0;
  return {date.year + 4800 - a, date.month + 12 * a - 3};
}
constexpr int DaysBeforeMonth(int march_month) {
  return (153 * march_month + 2) / 5;
}

// The same date back from a year counted from 4800 BC, a month from March and a day of it.
constexpr CalendarDate ToDate(int march_year, int day_of_year) {
  const int m = (5 * day_of_year + 2) / 153;
  const int day = day_of_year - DaysBeforeMonth(m) + 1;
  const int month = m + 3 - 12 * (m / 10);
  return {march_year - 4800 + m / 10, month, day};
}

// Where a rule puts a day in a given old-style year: so many days from Pascha, or a day of a
// month of the old-style calendar.
struct Anchor {
  bool from_pascha;
  int offset_or_month;
  int day;
};
constexpr Anchor FromPascha(int offset) {
  return {true, offset, 0};
}
constexpr Anchor OldStyle(int month, int day) {
  return {false, month, day};
}

struct Rule {
  std::string_view key;
  std::string_view name;
  ChurchDayKind kind;
  Anchor first;
  Anchor last;
  int troparion = -1;
  bool fast_day = false;
  bool no_meat = false;
  bool lifts_fast = false;
};

constexpr ChurchDayKind kFeast = ChurchDayKind::kFeast;
constexpr ChurchDayKind kSaint = ChurchDayKind::kSaint;
constexpr ChurchDayKind kFast = ChurchDayKind::kFast;
constexpr ChurchDayKind kOneDayFast = ChurchDayKind::kOneDayFast;
constexpr ChurchDayKind kFastFreeWeek = ChurchDayKind::kFastFreeWeek;

// The church year, one row a day or span. A span whose last day comes before its first in the
// same year ends in the next one (Svyatki). A week named after a Sunday runs from the Monday after
// it to the next Sunday; the Bright week from Pascha to its Saturday.
constexpr Rule kRules[] = {
    {"pascha", "Пасха"_cp, kFeast, FromPascha(0), FromPascha(0), 0},
    {"palm-sunday", "Вход Господень в Иерусалим"_cp, kFeast, FromPascha(-7), FromPascha(-7), 5},
    {"ascension", "Вознесение Господне"_cp, kFeast, FromPascha(39), FromPascha(39), 6},
    {"pentecost", "День Святой Троицы / Пятидесятница"_cp, kFeast, FromPascha(49), FromPascha(49),
     7},
    {"nativity", "Рождество Господа нашего Иисуса Христа"_cp, kFeast, OldStyle(12, 25),
     OldStyle(12, 25), 1, false, false, true},
    {"theophany", "Крещение Господне / Богоявление"_cp, kFeast, OldStyle(1, 6), OldStyle(1, 6), 2,
     false, false, true},
    {"meeting", "Сретение Господа нашего Иисуса Христа"_cp, kFeast, OldStyle(2, 2), OldStyle(2, 2),
     3},
    {"annunciation", "Благовещение Пресвятой Богородицы"_cp, kFeast, OldStyle(3, 25),
     OldStyle(3, 25), 4},
    {"transfiguration", "Преображение Господне"_cp, kFeast, OldStyle(8, 6), OldStyle(8, 6), 8},
    {"dormition", "Успение Пресвятой Богородицы"_cp, kFeast, OldStyle(8, 15), OldStyle(8, 15), 9},
    {"nativity-of-theotokos", "Рождество Пресвятой Богородицы"_cp, kFeast, OldStyle(9, 8),
     OldStyle(9, 8), 10},
    {"exaltation", "Воздвижение Честного и Животворящего Креста Господня"_cp, kFeast,
     OldStyle(9, 14), OldStyle(9, 14), 11, true},
    {"entry-of-theotokos", "Введение во храм Пресвятой Богородицы"_cp, kFeast, OldStyle(11, 21),
     OldStyle(11, 21), 12},
    {"circumcision", "Обрезание Господне"_cp, kFeast, OldStyle(1, 1), OldStyle(1, 1)},
    {"nativity-of-forerunner", "Рождество Иоанна Предтечи"_cp, kFeast, OldStyle(6, 24),
     OldStyle(6, 24)},
    {"peter-and-paul", "Апостолы Петр и Павел"_cp, kFeast, OldStyle(6, 29), OldStyle(6, 29)},
    {"beheading", "Усекновение главы Иоанна Предтечи"_cp, kFeast, OldStyle(8, 29), OldStyle(8, 29),
     -1, true},
    {"protection", "Покров Пресвятой Богородицы"_cp, kFeast, OldStyle(10, 1), OldStyle(10, 1)},
    {"john-the-theologian", "Апостол Иоанн Богослов"_cp, kSaint, OldStyle(5, 8), OldStyle(5, 8),
     13},
    {"john-the-theologian", "Апостол Иоанн Богослов"_cp, kSaint, OldStyle(9, 26), OldStyle(9, 26),
     13},
    {"antony-the-great", "Преподобный Антоний Великий"_cp, kSaint, OldStyle(1, 17), OldStyle(1, 17),
     14},
    {"great-lent", "Великий пост"_cp, kFast, FromPascha(-48), FromPascha(-1)},
    {"apostles-fast", "Петров пост"_cp, kFast, FromPascha(57), OldStyle(6, 28)},
    {"dormition-fast", "Успенский пост"_cp, kFast, OldStyle(8, 1), OldStyle(8, 14)},
    {"nativity-fast", "Рождественский пост"_cp, kFast, OldStyle(11, 15), OldStyle(12, 24)},
    {"theophany-eve", "Крещенский сочельник"_cp, kOneDayFast, OldStyle(1, 5), OldStyle(1, 5)},
    {"svyatki", "Святки"_cp, kFastFreeWeek, OldStyle(12, 25), OldStyle(1, 4)},
    {"publican-and-pharisee", "Седмица мытаря и фарисея"_cp, kFastFreeWeek, FromPascha(-69),
     FromPascha(-63)},
    {"maslenitsa", "Масленица"_cp, kFastFreeWeek, FromPascha(-55), FromPascha(-49), -1, false,
     true},
    {"bright-week", "Светлая седмица"_cp, kFastFreeWeek, FromPascha(0), FromPascha(6)},
    {"trinity-week", "Троицкая седмица"_cp, kFastFreeWeek, FromPascha(50), FromPascha(56)},
};

DayNumber Resolve(Anchor anchor, int old_style_year) {
  if (anchor.from_pascha) return PaschaOf(old_style_year) + anchor.offset_or_month;
  return OldStyleDay({old_style_year, anchor.offset_or_month, anchor.day});
}

ChurchDay DayOfRule(const Rule& rule, int old_style_year) {
  const DayNumber first = Resolve(rule.first, old_style_year);
  DayNumber last = Resolve(rule.last, old_style_year);
  if (last < first) last = Resolve(rule.last, old_style_year + 1);
  return {rule.key,       rule.name,     rule.kind,    first,          last,
          rule.troparion, rule.fast_day, rule.no_meat, rule.lifts_fast};
}

bool IsFeast(const ChurchDay& d) {
  return d.kind == ChurchDayKind::kFeast || d.kind == ChurchDayKind::kSaint;
}

// The days and spans of the civil year that holds `day` that contain it.
std::vector<ChurchDay> ChurchDaysOn(DayNumber day) {
  std::vector<ChurchDay> found;
  for (const ChurchDay& d : ChurchYear(CivilDate(day).year)) {
    if (d.Contains(day)) found.push_back(d);
  }
  return found;
}

}  // namespace

int CivilMonthDays(int year, int month) {
  if (month != 2) return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
  const bool leap = Mod(year, 4) == 0 && (Mod(year, 100) != 0 || Mod(year, 400) == 0);
  return leap ? 29 : 28;
}

int OldStyleMonthDays(int year, int month) {
  if (month != 2) return CivilMonthDays(year, month);
  return Mod(year, 4) == 0 ? 29 : 28;
}

bool IsCivilDate(CalendarDate date) {
  return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= CivilMonthDays(date.year, date.month);
}

DayNumber CivilDay(CalendarDate date) {
  const MarchYear m = FromMarch(date);
  return date.day + DaysBeforeMonth(m.month) + 365 * m.year + FloorDiv(m.year, 4) -
         FloorDiv(m.year, 100) + FloorDiv(m.year, 400) - 32045;
}

DayNumber OldStyleDay(CalendarDate date) {
  const MarchYear m = FromMarch(date);
  return date.day + DaysBeforeMonth(m.month) + 365 * m.year + FloorDiv(m.year, 4) - 32083;
}

CalendarDate CivilDate(DayNumber day) {
  // Days since 1 March 4801 BC of the civil calendar, in cycles of 400 years, then of 4.
  const int a = day + 32044;
  const int cycles = (4 * a + 3) / 146097;
  const int c = a - 146097 * cycles / 4;
  const int years = (4 * c + 3) / 1461;
  return ToDate(100 * cycles + years, c - 1461 * years / 4);
}

CalendarDate OldStyleDate(DayNumber day) {
  const int c = day + 32082;
  const int years = (4 * c + 3) / 1461;
  return ToDate(years, c - 1461 * years / 4);
}

Weekday WeekdayOf(DayNumber day) {
  return static_cast<Weekday>(Mod(day, 7));  // day 0 was a Monday
}

int OldStyleDifference(DayNumber day) {
  const CalendarDate old = OldStyleDate(day);
  // The century whose old-style 29 February has passed.
  const bool past_leap_day = old.month > 2 || (old.month == 2 && old.day == 29);
  const int century = FloorDiv(past_leap_day ? old.year : old.year - 1, 100);
  return century - FloorDiv(century, 4) - 2;
}

int JulianPaschaMarchDay(std::int32_t year) {
  const int a = Mod(year, 4);
  const int b = Mod(year, 7);
  const int c = Mod(year, 19);
  const int d = Mod(19 * c + 15, 30);
  const int e = Mod(2 * a + 4 * b + 6 * d + 6, 7);
  return 22 + d + e;
}

DayNumber PaschaOf(int year) {
  return OldStyleDay({year, 3, 1}) + JulianPaschaMarchDay(year) - 1;
}

std::vector<ChurchDay> ChurchYear(int year) {
  const DayNumber first = CivilDay({year, 1, 1});
  const DayNumber last = CivilDay({year, 12, 31});
  std::vector<ChurchDay> days;
  // The old-style date stands behind the civil one, by less than a year: the civil year holds
  // days of the old-style year before it and of its own.
  for (const int old_style_year : {year - 1, year}) {
    for (const Rule& rule : kRules) {
      const ChurchDay d = DayOfRule(rule, old_style_year);
      if (d.first <= last && d.last >= first) days.push_back(d);
    }
  }
  std::stable_sort(days.begin(), days.end(), [](const ChurchDay& x, const ChurchDay& y) {
    if (x.first != y.first) return x.first < y.first;
    return (x.first == x.last) && (y.first != y.last);
  });
  return days;
}

std::vector<ChurchDay> FeastsOn(DayNumber day) {
  std::vector<ChurchDay> feasts;
  for (const ChurchDay& d : ChurchDaysOn(day)) {
    if (IsFeast(d)) feasts.push_back(d);
  }
  return feasts;
}

DayFast FastOn(DayNumber day) {
  const std::vector<ChurchDay> on = ChurchDaysOn(day);
  for (const ChurchDayKind kind : {ChurchDayKind::kFast, ChurchDayKind::kFastFreeWeek}) {
    for (const ChurchDay& d : on) {
      if (d.kind == kind) {
        return {kind == ChurchDayKind::kFast ? FastKind::kFast : FastKind::kFastFreeWeek, d};
      }
    }
  }
  for (const ChurchDay& d : on) {
    if (d.kind == ChurchDayKind::kOneDayFast || (IsFeast(d) && d.fast_day)) {
      return {FastKind::kOneDayFast, d};
    }
  }
  const bool lifted =
      std::any_of(on.begin(), on.end(), [](const ChurchDay& d) { return d.lifts_fast; });
  const Weekday weekday = WeekdayOf(day);
  if ((weekday == Weekday::kWednesday || weekday == Weekday::kFriday) && !lifted) {
    return {FastKind::kWeekday, {}};
  }
  return {FastKind::kNone, {}};
}

}  // namespace orandelum
