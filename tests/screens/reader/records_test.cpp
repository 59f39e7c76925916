// Checks over every menu and page record of the reader at once: the texts, their places, the
// hints and the key tables, and what each screen draws.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/cp866.hpp"
#include "reader_fixture.hpp"
#include "screens/reader/catalog.hpp"
#include "screens/reader/troparia_menu.hpp"
#include "support/reader_records.hpp"
#include "support/screen_name_printer.hpp"
#include "ui/hint_line.hpp"

namespace orandelum {
namespace {

using namespace literals;
using S = ScreenName;

struct Record {
  const MenuRecord* menu = nullptr;
  const PageRecord* page = nullptr;

  [[nodiscard]] ScreenName Name() const { return menu ? menu->name : page->name; }
  [[nodiscard]] std::span<const KeyTarget> Keys() const { return menu ? menu->keys : page->keys; }
};

// Every record the reader draws: the menus of the catalog, the troparia menu and every page.
std::vector<Record> AllRecords() {
  std::vector<Record> all;
  for (const MenuRecord* m : AllMenus()) all.push_back({m, nullptr});
  all.push_back({&kTropariaMenu, nullptr});
  for (const PageRecord* p : AllPages()) all.push_back({nullptr, p});
  return all;
}

bool IsReaderScreen(ScreenName s) {
  return s != S::StartScreen && s != S::PaschaScreen && s != S::ToneScreen && s != S::ExitScreen;
}

TEST(ReaderRecords, EveryReaderScreenHasExactlyOneRecord) {
  const auto all = AllRecords();
  for (int i = 0; i < kScreenCount; ++i) {
    const auto s = static_cast<ScreenName>(i);
    int found = 0;
    for (const Record& r : all) found += r.Name() == s ? 1 : 0;
    EXPECT_EQ(found, IsReaderScreen(s) ? 1 : 0) << s;
  }
}

void ExpectPrintable(std::string_view text, const std::string& where) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    EXPECT_TRUE(code >= 32 && code != 127) << where << ": code " << int{code} << " at " << i;
  }
}

void ExpectTitleAndRule(std::string_view title, int column, std::string_view rule,
                        const std::string& where) {
  ExpectPrintable(title, where);
  EXPECT_FALSE(title.empty()) << where;
  EXPECT_GE(column, 1) << where;
  EXPECT_LE(column - 1 + static_cast<int>(title.size()), kColumns) << where;
  EXPECT_LE(column - 1 + static_cast<int>(rule.size()), kColumns) << where;
  EXPECT_FALSE(rule.empty()) << where;
  EXPECT_EQ(rule, std::string(rule.size(), '-')) << where;
}

TEST(ReaderRecords, TextsArePrintableAndFitTheirRows) {
  for (const Record& r : AllRecords()) {
    const std::string where(NameOf(r.Name()));
    if (r.menu) {
      const MenuRecord& m = *r.menu;
      ExpectTitleAndRule(m.title, m.title_column, m.rule, where);
      EXPECT_LE(4 + static_cast<int>(m.items.size()), 22) << where;
      for (const MenuItem& item : m.items) {
        ExpectPrintable(item.text, where);
        EXPECT_LE(m.item_column - 1 + static_cast<int>(item.text.size()), kColumns)
            << where << ": " << Readable(item.text);
      }
      continue;
    }
    const PageRecord& p = *r.page;
    ExpectTitleAndRule(p.title, p.title_column, p.rule, where);
    ASSERT_FALSE(p.body.empty()) << where;
    int next_free_row = 4;  // rows 2 and 3 hold the title and the rule
    for (const Block& b : p.body) {
      EXPECT_GE(b.start_row, next_free_row) << where << ": blocks overlap or reach the rule";
      EXPECT_TRUE(b.color == kContentColor || b.color == kNoteColor) << where;
      ASSERT_FALSE(b.lines.empty()) << where;
      for (const std::string_view line : b.lines) {
        ExpectPrintable(line, where);
        EXPECT_LE(line.size(), 79U) << where << ": " << Readable(line);
      }
      next_free_row = b.start_row + static_cast<int>(b.lines.size());
      EXPECT_LE(next_free_row - 1, 22) << where << ": a body line reaches the hint row";
    }
  }
}

TEST(ReaderRecords, HintsByKindOfScreen) {
  for (const Record& r : AllRecords()) {
    const S s = r.Name();
    Hint expected = Hint::kPage;
    if (s == S::MainMenu) {
      expected = Hint::kMain;
    } else if (r.menu) {
      expected = Hint::kSubmenu;
    } else if (s == S::OldTestamentPage1 || s == S::Psalm50Page1) {
      expected = Hint::kContinue;
    }
    EXPECT_EQ(r.menu ? r.menu->hint : r.page->hint, expected) << s;
  }
}

// Where Esc leads from each screen; the contents menu has no Esc.
std::optional<ScreenName> EscTarget(ScreenName s) {
  switch (s) {
    case S::MainMenu:
      return std::nullopt;
    case S::CommandmentsMenu:
    case S::PrayersMenu:
    case S::SacramentsMenu:
    case S::TropariaMenu:
    case S::FeastsPage:
      return S::MainMenu;
    case S::OldTestamentPage1:
    case S::BeatitudesPage:
      return S::CommandmentsMenu;
    case S::OldTestamentPage2:
      return S::OldTestamentPage1;
    case S::Psalm50Page2:
      return S::Psalm50Page1;
    case S::HolySpiritPrayerPage:
    case S::TrisagionPage:
    case S::TrinityPrayerPage:
    case S::LordsPrayerPage:
    case S::Psalm50Page1:
    case S::CreedPage:
    case S::EphremPrayerPage:
    case S::EndingPrayersPage:
    case S::PaschalIrmosPage:
      return S::PrayersMenu;
    case S::BaptismPage:
    case S::ChrismationPage:
    case S::EucharistPage:
    case S::ConfessionPage:
    case S::OrdinationPage:
    case S::MarriagePage:
    case S::UnctionPage:
      return S::SacramentsMenu;
    default:
      break;
  }
  const int i = static_cast<int>(s);
  if (i >= static_cast<int>(S::TroparionPage0) && i <= static_cast<int>(S::TroparionPage14)) {
    return S::TropariaMenu;
  }
  ADD_FAILURE() << "no Esc target known for " << s;
  return std::nullopt;
}

TEST(ReaderRecords, QuitEscAndContinueKeysOfEveryScreen) {
  for (const Record& r : AllRecords()) {
    const S s = r.Name();
    const auto keys = r.Keys();
    EXPECT_EQ(Lookup(keys, 'Q'), S::ExitScreen) << s;
    EXPECT_EQ(Lookup(keys, 'q'), S::ExitScreen) << s;
    EXPECT_EQ(Lookup(keys, 27), EscTarget(s)) << s;
    std::optional<ScreenName> second_page;
    if (s == S::OldTestamentPage1) second_page = S::OldTestamentPage2;
    if (s == S::Psalm50Page1) second_page = S::Psalm50Page2;
    EXPECT_EQ(Lookup(keys, 'N'), second_page) << s;
    EXPECT_EQ(Lookup(keys, 'n'), second_page) << s;
    // Only digits, Esc and the Latin letters act; the contents menu also knows 'ы' and 'Ы'.
    for (const KeyTarget& k : keys) {
      const bool known = (k.code >= '0' && k.code <= '9') || k.code == 27 || k.code == 'N' ||
                         k.code == 'n' || k.code == 'Q' || k.code == 'q' ||
                         (s == S::MainMenu && (k.code == 235 || k.code == 155));
      EXPECT_TRUE(known) << s << ": unexpected code " << int{k.code};
      EXPECT_NE(k.next, s) << s << ": a key names its own screen";
    }
  }
}

// The number that an item shows before its full stop.
int ItemNumber(std::string_view item) {
  const auto dot = item.find(". ");
  EXPECT_NE(dot, std::string_view::npos) << Readable(item);
  if (dot == std::string_view::npos) return -1;
  return static_cast<int>(Console::ParseNumber(item.substr(0, dot)));
}

TEST(ReaderRecords, MenuDigitsOpenExactlyTheNumberedItems) {
  for (const MenuRecord* m : AllMenus()) {
    const int count = static_cast<int>(m->items.size());
    for (int i = 0; i < count; ++i) EXPECT_EQ(ItemNumber(m->items[i].text), i + 1) << m->name;
    for (int d = 0; d <= 9; ++d) {
      const bool listed = Lookup(m->keys, '0' + d).has_value();
      EXPECT_EQ(listed, d >= 1 && d <= count) << m->name << ", digit " << d;
    }
  }
  // The troparia menu numbers its items from 0; its first keys open 0 and 2 to 9 at once,
  // while 1 waits for a second key.
  ASSERT_EQ(kTropariaMenu.items.size(), 15U);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(ItemNumber(kTropariaMenu.items[i].text), i);
    EXPECT_EQ(kTropariaMenu.items[i].text[2], '.') << "the full stops stand in one column";
  }
  for (int d = 0; d <= 9; ++d) {
    const auto next = Lookup(kTropariaMenu.keys, '0' + d);
    if (d == 1) {
      EXPECT_FALSE(next.has_value());
    } else {
      EXPECT_EQ(next, static_cast<S>(static_cast<int>(S::TroparionPage0) + d)) << d;
    }
  }
}

// The screen that a record should draw, cell by cell: the written cells with their character
// and colour; every other cell blank.
struct Expected {
  bool written = false;
  std::uint8_t ch = ' ';
  int fg = 0;
};
using Grid = std::array<std::array<Expected, kColumns + 1>, kRows + 1>;

void Place(Grid& g, int row, int column, std::string_view text, int fg) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    ASSERT_LE(c, kColumns);
    EXPECT_FALSE(g[row][c].written) << "texts overlap at " << row << "," << c;
    g[row][c] = {true, static_cast<std::uint8_t>(text[i]), fg};
  }
}

Grid ExpectedScreen(const Record& r) {
  Grid g{};
  const auto hint = HintOf(r.menu ? r.menu->hint : r.page->hint);
  if (r.menu) {
    Place(g, 2, r.menu->title_column, r.menu->title, kTitleColor);
    Place(g, 3, r.menu->title_column, r.menu->rule, kTitleColor);
    int row = 5;
    for (const MenuItem& item : r.menu->items) {
      Place(g, row++, r.menu->item_column, item.text, item.color);
    }
  } else {
    Place(g, 2, r.page->title_column, r.page->title, kTitleColor);
    Place(g, 3, r.page->title_column, r.page->rule, kTitleColor);
    for (const Block& b : r.page->body) {
      int row = b.start_row;
      for (const std::string_view line : b.lines) Place(g, row++, 1, line, b.color);
    }
  }
  Place(g, 23, hint.column, hint.text, kHintColor);
  if (r.Name() == S::TropariaMenu) Place(g, 23, 1, "Ваш выбор... "_cp, kContentColor);
  return g;
}

TEST(ReaderRecords, EveryScreenDrawsExactlyItsRecordAndLeavesTheCursorOnRow24) {
  for (const Record& r : AllRecords()) {
    ReaderConsole rc;
    rc.backend.PushChar('q');
    EXPECT_EQ(ShowScreen(rc.console, r.Name()), S::ExitScreen) << r.Name();
    ASSERT_EQ(rc.backend.waits.size(), 1U) << r.Name();
    const ScreenModel& m = rc.backend.waits[0];
    const Grid g = ExpectedScreen(r);
    int mismatches = 0;
    for (int row = 1; row <= kRows; ++row) {
      for (int c = 1; c <= kColumns; ++c) {
        const Cell& cell = m.At(row, c);
        const Expected& e = g[row][c];
        const bool ok =
            cell.bg == kBackgroundColor && cell.ch == e.ch && (!e.written || cell.fg == e.fg);
        if (!ok && ++mismatches <= 5) {
          ADD_FAILURE() << r.Name() << " at " << row << "," << c << ": got code " << int{cell.ch}
                        << " fg " << int{cell.fg} << " bg " << int{cell.bg} << ", expected code "
                        << int{e.ch} << " fg " << e.fg;
        }
      }
    }
    EXPECT_EQ(m.Row(), 24) << r.Name();
    EXPECT_EQ(m.Column(), 1) << r.Name();
    EXPECT_EQ(m.ScrollCount(), 0) << r.Name();
  }
}

}  // namespace
}  // namespace orandelum
