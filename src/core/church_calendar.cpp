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

constexpr ChurchAnchor FromPascha(int offset) {
  return {.from = ChurchAnchor::From::kPascha, .pascha_offset = offset};
}
constexpr ChurchAnchor OldStyle(int month, int day) {
  return {.month = month, .day = day};
}

constexpr ChurchDayKind kSaint = ChurchDayKind::kSaint;
constexpr ChurchDayKind kFast = ChurchDayKind::kFast;
constexpr ChurchDayKind kOneDayFast = ChurchDayKind::kOneDayFast;
constexpr ChurchDayKind kFastFreeWeek = ChurchDayKind::kFastFreeWeek;

using S = ScreenName;

// The church year, one row a day or span. A span whose last day comes before its first in the
// same year ends in the next one (Svyatki). A week named after a Sunday runs from the Monday after
// it to the next Sunday; the Bright week from Pascha to its Saturday.
constexpr ChurchRule kRules[] = {
    {.key = "pascha", .name = "Пасха"_cp, .first = FromPascha(0), .troparion = S::TroparionPage0},
    {.key = "palm-sunday",
     .name = "Вход Господень в Иерусалим"_cp,
     .first = FromPascha(-7),
     .troparion = S::TroparionPage5},
    {.key = "ascension",
     .name = "Вознесение Господне"_cp,
     .first = FromPascha(39),
     .troparion = S::TroparionPage6},
    {.key = "pentecost",
     .name = "День Святой Троицы / Пятидесятница"_cp,
     .first = FromPascha(49),
     .troparion = S::TroparionPage7},
    {.key = "nativity",
     .name = "Рождество Господа нашего Иисуса Христа"_cp,
     .first = OldStyle(12, 25),
     .troparion = S::TroparionPage1,
     .lifts_fast = true},
    {.key = "theophany",
     .name = "Крещение Господне / Богоявление"_cp,
     .first = OldStyle(1, 6),
     .troparion = S::TroparionPage2,
     .lifts_fast = true},
    {.key = "meeting",
     .name = "Сретение Господа нашего Иисуса Христа"_cp,
     .first = OldStyle(2, 2),
     .troparion = S::TroparionPage3},
    {.key = "annunciation",
     .name = "Благовещение Пресвятой Богородицы"_cp,
     .first = OldStyle(3, 25),
     .troparion = S::TroparionPage4},
    {.key = "transfiguration",
     .name = "Преображение Господне"_cp,
     .first = OldStyle(8, 6),
     .troparion = S::TroparionPage8},
    {.key = "dormition",
     .name = "Успение Пресвятой Богородицы"_cp,
     .first = OldStyle(8, 15),
     .troparion = S::TroparionPage9},
    {.key = "nativity-of-theotokos",
     .name = "Рождество Пресвятой Богородицы"_cp,
     .first = OldStyle(9, 8),
     .troparion = S::TroparionPage10},
    {.key = "exaltation",
     .name = "Воздвижение Честного и Животворящего Креста Господня"_cp,
     .first = OldStyle(9, 14),
     .troparion = S::TroparionPage11,
     .fast_day = true},
    {.key = "entry-of-theotokos",
     .name = "Введение во храм Пресвятой Богородицы"_cp,
     .first = OldStyle(11, 21),
     .troparion = S::TroparionPage12},
    {.key = "circumcision", .name = "Обрезание Господне"_cp, .first = OldStyle(1, 1)},
    {.key = "nativity-of-forerunner",
     .name = "Рождество Иоанна Предтечи"_cp,
     .first = OldStyle(6, 24)},
    {.key = "peter-and-paul", .name = "Апостолы Петр и Павел"_cp, .first = OldStyle(6, 29)},
    {.key = "beheading",
     .name = "Усекновение главы Иоанна Предтечи"_cp,
     .first = OldStyle(8, 29),
     .fast_day = true},
    {.key = "protection", .name = "Покров Пресвятой Богородицы"_cp, .first = OldStyle(10, 1)},
    {.key = "john-the-theologian",
     .name = "Апостол Иоанн Богослов"_cp,
     .kind = kSaint,
     .first = OldStyle(5, 8),
     .troparion = S::TroparionPage13},
    {.key = "john-the-theologian",
     .name = "Апостол Иоанн Богослов"_cp,
     .kind = kSaint,
     .first = OldStyle(9, 26),
     .troparion = S::TroparionPage13},
    {.key = "antony-the-great",
     .name = "Преподобный Антоний Великий"_cp,
     .kind = kSaint,
     .first = OldStyle(1, 17),
     .troparion = S::TroparionPage14},
    {.key = "great-lent",
     .name = "Великий пост"_cp,
     .kind = kFast,
     .first = FromPascha(-48),
     .last = FromPascha(-1)},
    {.key = "apostles-fast",
     .name = "Петров пост"_cp,
     .kind = kFast,
     .first = FromPascha(57),
     .last = OldStyle(6, 28)},
    {.key = "dormition-fast",
     .name = "Успенский пост"_cp,
     .kind = kFast,
     .first = OldStyle(8, 1),
     .last = OldStyle(8, 14)},
    {.key = "nativity-fast",
     .name = "Рождественский пост"_cp,
     .kind = kFast,
     .first = OldStyle(11, 15),
     .last = OldStyle(12, 24)},
    {.key = "theophany-eve",
     .name = "Крещенский сочельник"_cp,
     .kind = kOneDayFast,
     .first = OldStyle(1, 5)},
    {.key = "svyatki",
     .name = "Святки"_cp,
     .kind = kFastFreeWeek,
     .first = OldStyle(12, 25),
     .last = OldStyle(1, 4)},
    {.key = "publican-and-pharisee",
     .name = "Седмица мытаря и фарисея"_cp,
     .kind = kFastFreeWeek,
     .first = FromPascha(-69),
     .last = FromPascha(-63)},
    {.key = "maslenitsa",
     .name = "Масленица"_cp,
     .kind = kFastFreeWeek,
     .first = FromPascha(-55),
     .last = FromPascha(-49),
     .no_meat = true},
    {.key = "bright-week",
     .name = "Светлая седмица"_cp,
     .kind = kFastFreeWeek,
     .first = FromPascha(0),
     .last = FromPascha(6)},
    {.key = "trinity-week",
     .name = "Троицкая седмица"_cp,
     .kind = kFastFreeWeek,
     .first = FromPascha(50),
     .last = FromPascha(56)},
};

DayNumber Resolve(ChurchAnchor anchor, int old_style_year) {
  switch (anchor.from) {
    case ChurchAnchor::From::kPascha:
      return PaschaOf(old_style_year) + anchor.pascha_offset;
    case ChurchAnchor::From::kOldStyleDate:
      break;
    case ChurchAnchor::From::kSaturdayBefore: {
      const DayNumber before = OldStyleDay({old_style_year, anchor.month, anchor.day}) - 1;
      return before -
             Mod(static_cast<int>(WeekdayOf(before)) - static_cast<int>(Weekday::kSaturday), 7);
    }
  }
  return OldStyleDay({old_style_year, anchor.month, anchor.day});
}

ChurchDay DayOfRule(const ChurchRule& rule, int old_style_year) {
  const DayNumber first = Resolve(rule.first, old_style_year);
  if (!rule.last) return {&rule, first, first};
  DayNumber last = Resolve(*rule.last, old_style_year);
  if (last < first) last = Resolve(*rule.last, old_style_year + 1);
  return {&rule, first, last};
}

bool IsFeast(const ChurchDay& d) {
  return d.rule->kind == ChurchDayKind::kFeast || d.rule->kind == ChurchDayKind::kSaint;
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
    for (const ChurchRule& rule : kRules) {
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
      if (d.rule->kind == kind) {
        return {kind == ChurchDayKind::kFast ? FastKind::kFast : FastKind::kFastFreeWeek, d};
      }
    }
  }
  for (const ChurchDay& d : on) {
    if (d.rule->kind == ChurchDayKind::kOneDayFast || (IsFeast(d) && d.rule->fast_day)) {
      return {FastKind::kOneDayFast, d};
    }
  }
  const bool lifted =
      std::any_of(on.begin(), on.end(), [](const ChurchDay& d) { return d.rule->lifts_fast; });
  const Weekday weekday = WeekdayOf(day);
  if ((weekday == Weekday::kWednesday || weekday == Weekday::kFriday) && !lifted) {
    return {FastKind::kWeekday, {}};
  }
  return {FastKind::kNone, {}};
}

std::string_view FastLevelText(FastLevel level) {
  static constexpr std::string_view kTexts[] = {
      "Поста нет"_cp,
      "Без мяса"_cp,
      "Разрешается рыба"_cp,
      "Разрешается икра"_cp,
      "Горячая пища с растительным маслом"_cp,
      "Горячая пища без масла"_cp,
      "Сухоядение"_cp,
      "Воздержание от пищи"_cp,
  };
  static_assert(std::size(kTexts) == kFastLevelCount, "a text for every level");
  return kTexts[static_cast<int>(level)];
}

// Not complete yet: only the day and its weekday are filled in.
DayFacts FactsOf(DayNumber day) {
  DayFacts facts;
  facts.day = day;
  facts.weekday = WeekdayOf(day);
  return facts;
}

}  // namespace orandelum
