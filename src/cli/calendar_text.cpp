#include "cli/calendar_text.hpp"

#include <algorithm>
#include <array>

#include "cli/program_version.hpp"
#include "cli/reader_text.hpp"
#include "core/charset.hpp"
#include "core/cp866.hpp"
#include "core/screen_name.hpp"
#include "screens/calc/pascha_date.hpp"

namespace orandelum {

namespace {

using namespace literals;

constexpr std::array<std::string_view, 12> kMonthsOf = {
    "января"_cp, "февраля"_cp, "марта"_cp,    "апреля"_cp,  "мая"_cp,    "июня"_cp,
    "июля"_cp,   "августа"_cp, "сентября"_cp, "октября"_cp, "ноября"_cp, "декабря"_cp,
};

constexpr std::string_view kOfYear = " года"_cp;
constexpr std::string_view kOldStyle = " по старому стилю"_cp;
constexpr std::string_view kTroparion = " (тропарь: "_cp;
constexpr std::string_view kFastDay = "Постный день"_cp;
constexpr std::string_view kNoFast = "Поста нет"_cp;
constexpr std::string_view kFastDayNote = " (постный день)"_cp;
constexpr std::string_view kNoMeat = " (без мяса)"_cp;
constexpr std::string_view kUntilPascha = "До Пасхи "_cp;
constexpr std::string_view kFrom = "с "_cp;
constexpr std::string_view kFromCapital = "С "_cp;
constexpr std::string_view kTo = " по "_cp;
constexpr std::string_view kDash = " - ";

// The words of an event in the calendar file.
constexpr std::string_view kCalendarName = "Православный календарь на "_cp;
constexpr std::string_view kCalendarYear = " год"_cp;
constexpr std::string_view kFastDaySentence = "Постный день."_cp;
constexpr std::string_view kFastFree = "Поста в среду и пятницу нет"_cp;
constexpr std::string_view kNoMeatClause = ", без мяса"_cp;
constexpr std::string_view kTroparionSentence = "Тропарь: orandelum --print "_cp;
constexpr std::string_view kCategoryOf[] = {
    "Праздник"_cp,
    "Память святого"_cp,
    "Пост"_cp,
    "Постный день"_cp,
    "Сплошная седмица"_cp,
    "Памятный день"_cp,
    "Родительская суббота"_cp,
};
static_assert(std::size(kCategoryOf) == kChurchDayKindCount, "a category for every kind");

// The real date of Pascha against the screen's.
constexpr std::string_view kRealDifference = "С действительной разницей календарей в "_cp;

constexpr std::string_view kUidDomain = "@orandelum";

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int Digits(std::string_view text) {
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return value;
}

std::string Number(int value) {
  return std::to_string(value);
}

std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

bool IsSingle(const ChurchDay& d) {
  return d.first == d.last;
}

// What an event's line says after its name in --calendar and --day.
std::string NameWithNote(const ChurchDay& d) {
  std::string text(d.rule->name);
  if (d.rule->no_meat) text += kNoMeat;
  return text;
}

// "YYYYMMDD" of a civil day.
std::string IcsDate(DayNumber day) {
  const CalendarDate d = CivilDate(day);
  std::string text = Number(d.year);
  text.insert(0, 4 - std::min<std::size_t>(4, text.size()), '0');
  return text + TwoDigits(d.month) + TwoDigits(d.day);
}

// UTF-8 of a code page 866 text, with the signs that a TEXT value escapes (RFC 5545, 3.3.11).
std::string IcsValue(std::string_view cp866) {
  std::string escaped;
  for (const char c : EncodeText(cp866, HostCharset::kUtf8)) {
    if (c == '\\' || c == ';' || c == ',') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// One content line folded at 75 octets, never inside a UTF-8 character: each further piece begins
// with a blank, which counts among its octets (RFC 5545, 3.1).
void AppendFolded(std::string& out, std::string_view line) {
  constexpr std::size_t kOctets = 75;
  std::size_t limit = kOctets;
  while (line.size() > limit) {
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    limit = kOctets - 1;
  }
  out.append(line);
  out += "\r\n";
}

std::string EventDescription(const ChurchDay& d) {
  std::string text;
  const CalendarDate first = OldStyleDate(d.first);
  const CalendarDate last = OldStyleDate(d.last);
  if (IsSingle(d)) {
    text = DateWords(first, false);
  } else {
    text = std::string(kFromCapital) + DateWords(first, first.year != last.year) +
           std::string(kTo) + DateWords(last, first.year != last.year);
  }
  text += kOldStyle;
  text += '.';
  if (d.rule->fast_day || d.rule->kind == ChurchDayKind::kOneDayFast) {
    text += ' ';
    text += kFastDaySentence;
  }
  if (d.rule->kind == ChurchDayKind::kFastFreeWeek) {
    text += ' ';
    text += kFastFree;
    if (d.rule->no_meat) text += kNoMeatClause;
    text += '.';
  }
  if (d.rule->troparion) {
    text += ' ';
    text += kTroparionSentence;
    text += ShortName(*d.rule->troparion);
  }
  return text;
}

}  // namespace

YearArgument ReadCalendarYear(std::string_view text) {
  constexpr std::string_view kProblem = "is not a number from 1583 to 9999";
  if (!AllDigits(text) || text.size() > 4) return {std::nullopt, kProblem};
  const int year = Digits(text);
  if (year < kFirstCalendarYear || year > kLastCalendarYear) return {std::nullopt, kProblem};
  return {year, {}};
}

DateArgument ReadCalendarDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !AllDigits(text.substr(0, 4)) ||
      !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2))) {
    return {std::nullopt, "is not a date of the form YYYY-MM-DD"};
  }
  const CalendarDate date{Digits(text.substr(0, 4)), Digits(text.substr(5, 2)),
                          Digits(text.substr(8, 2))};
  if (!IsCivilDate(date)) return {std::nullopt, "is not a day of the civil calendar"};
  if (date.year < kFirstCalendarYear || date.year > kLastCalendarYear) {
    return {std::nullopt, "is not in the years 1583 to 9999"};
  }
  return {date, {}};
}

std::string_view DaysWord(int count) {
  const int tens = count % 100;
  const int units = count % 10;
  if (tens >= 11 && tens <= 14) return "дней"_cp;
  if (units == 1) return "день"_cp;
  if (units >= 2 && units <= 4) return "дня"_cp;
  return "дней"_cp;
}

std::string DateWords(CalendarDate date, bool with_year) {
  std::string text = Number(date.day) + ' ' + std::string(kMonthsOf.at(date.month - 1));
  if (with_year) text += ' ' + Number(date.year) + std::string(kOfYear);
  return text;
}

std::vector<std::string> DayLines(DayNumber day) {
  const CalendarDate civil = CivilDate(day);
  const CalendarDate old = OldStyleDate(day);
  std::vector<std::string> lines;
  lines.push_back(DateWords(civil, true) + " (" + DateWords(old, old.year != civil.year) +
                  std::string(kOldStyle) + ")");
  for (const ChurchDay& d : FeastsOn(day)) {
    std::string line(d.rule->name);
    if (d.rule->troparion) line += std::string(kTroparion) + ShortName(*d.rule->troparion) + ")";
    lines.push_back(line);
  }
  const DayFast fast = FastOn(day);
  switch (fast.kind) {
    case FastKind::kFast:
    case FastKind::kFastFreeWeek:
      lines.push_back(NameWithNote(fast.day));
      break;
    case FastKind::kOneDayFast:
      lines.emplace_back(fast.day.rule->kind == ChurchDayKind::kOneDayFast ? fast.day.rule->name
                                                                           : kFastDay);
      break;
    case FastKind::kWeekday:
      lines.emplace_back(kFastDay);
      break;
    case FastKind::kNone:
      lines.emplace_back(kNoFast);
      break;
  }
  DayNumber pascha = PaschaOf(civil.year);
  if (pascha < day) pascha = PaschaOf(civil.year + 1);
  if (pascha != day) {
    const int days = pascha - day;
    lines.push_back(std::string(kUntilPascha) + Number(days) + ' ' + std::string(DaysWord(days)));
  }
  return lines;
}

std::vector<std::string> CalendarLines(int year) {
  std::vector<std::string> lines;
  for (const ChurchDay& d : ChurchYear(year)) {
    const CalendarDate first = CivilDate(d.first);
    std::string line;
    if (IsSingle(d)) {
      line = DateWords(first, first.year != year);
    } else {
      const CalendarDate last = CivilDate(d.last);
      line = std::string(kFrom) + DateWords(first, first.year != year) + std::string(kTo) +
             DateWords(last, last.year != year);
    }
    line += kDash;
    line += NameWithNote(d);
    if (d.rule->fast_day) line += kFastDayNote;
    lines.push_back(line);
  }
  return lines;
}

std::string IcsText(int year) {
  std::string out;
  const auto add = [&out](std::string_view line) { AppendFolded(out, line); };
  add("BEGIN:VCALENDAR");
  add("VERSION:2.0");
  add("PRODID:-//Orandelum//Orandelum " + std::string(ProgramVersion()) + "//RU");
  add("CALSCALE:GREGORIAN");
  add("X-WR-CALNAME:" +
      IcsValue(std::string(kCalendarName) + Number(year) + std::string(kCalendarYear)));
  for (const ChurchDay& d : ChurchYear(year)) {
    add("BEGIN:VEVENT");
    add("UID:" + std::string(d.rule->key) + '-' + IcsDate(d.first) + std::string(kUidDomain));
    add("DTSTAMP:" + std::string(kChurchRulesRevised));
    add("DTSTART;VALUE=DATE:" + IcsDate(d.first));
    add("DTEND;VALUE=DATE:" + IcsDate(d.last + 1));
    add("SUMMARY:" + IcsValue(d.rule->name));
    add("DESCRIPTION:" + IcsValue(EventDescription(d)));
    add("CATEGORIES:" + IcsValue(kCategoryOf[static_cast<int>(d.rule->kind)]));
    add("TRANSP:TRANSPARENT");
    add("END:VEVENT");
  }
  add("END:VCALENDAR");
  return out;
}

std::optional<std::string> RealPaschaLine(std::int32_t year) {
  if (year < kFirstCalendarYear || year > kLastCalendarYear) return std::nullopt;
  const DayNumber day = PaschaOf(year);
  const CalendarDate civil = CivilDate(day);
  const PaschaDay screen = PaschaDate(year);
  const int screen_month = screen.month == PaschaMonth::kMay ? 5 : 4;
  if (civil.month == screen_month && civil.day == screen.day) return std::nullopt;
  const int difference = OldStyleDifference(day);
  return std::string(kRealDifference) + Number(difference) + ' ' +
         std::string(DaysWord(difference)) + ": " + DateWords(civil, false) + " (" +
         DateWords(OldStyleDate(day), false) + std::string(kOldStyle) + ")";
}

}  // namespace orandelum
