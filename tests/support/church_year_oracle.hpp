#pragma once
// A second reckoning of the church year, for the tests, kept apart from the program's own: the
// civil calendar of <chrono>, its own old-style (Julian) day arithmetic, Pascha by Meeus's Julian
// algorithm, and the rules of the named days, the fasts, the tones and the weddings written once
// more from their statement. Texts in UTF-8.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orandelum::testing::oracle {

using std::chrono::sys_days;

// The Julian day number of a day (2451545 is the civil 1 January 2000), and back.
std::int32_t JulianDayNumber(sys_days day);
sys_days FromJulianDayNumber(std::int32_t number);

// A date of the old-style (Julian) calendar.
struct OldStyleDate {
  int year = 1;
  unsigned month = 1;
  unsigned day = 1;
  friend bool operator==(const OldStyleDate&, const OldStyleDate&) = default;
};
sys_days OldStyleDay(OldStyleDate date);
OldStyleDate OldStyleOf(sys_days day);

// The civil day of a civil date, and its "YYYY-MM-DD" form.
sys_days Civil(int year, unsigned month, unsigned day);
std::string DateText(sys_days day);

// Pascha of `year` (Meeus's Julian algorithm), as a civil day.
sys_days PaschaOf(int year);

// What the fast allows, from none to the strictest.
enum class Level : std::uint8_t {
  kNone,
  kNoMeat,
  kFish,
  kCaviar,
  kHotWithOil,
  kHotWithoutOil,
  kDryEating,
  kAbstinence,
};
std::string_view LevelText(Level level);       // "Горячая пища без масла"
std::string_view LevelTextLower(Level level);  // "горячая пища без масла"

// A name the day must carry: its exact text, or for a saint a word its text contains.
struct Name {
  std::string_view text;
  bool exact = true;
};

// What the rules say of one civil day.
struct Day {
  sys_days day;
  Level fast = Level::kNone;
  // The fast or fast-free span the day lies in ("" when none); nothing when the day keeps a
  // one-day fast, whose naming is left open.
  std::optional<std::string_view> period;
  int tone = 0;
  int week_after_pentecost = 0;
  bool weddings = true;
  std::vector<Name> names;
};

// Every day of the civil year `year`, from 1 January on.
std::vector<Day> Year(int year);

}  // namespace orandelum::testing::oracle
