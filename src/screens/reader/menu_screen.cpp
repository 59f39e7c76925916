#include "screens/reader/menu_screen.hpp"

#include "ui/hint_line.hpp"
#include "ui/palette.hpp"
#include "ui/title.hpp"

namespace orandelum {

void DrawMenuBody(Console& console, const MenuRecord& menu) {
  if (menu.color_before_clear) {
    console.SetColor(kTitleColor);
    console.ClearScreen();
  } else {
    console.ClearScreen();
    console.SetColor(kTitleColor);
  }
  DrawTitle(console, menu.title, menu.title_column, menu.rule);
  int row = 5;
  for (const MenuItem& item : menu.items) {
    console.SetColor(item.color);
    console.Locate(row++, menu.item_column);
    console.PrintText(item.text, true);
  }
}

ScreenName MenuScreen(Console& console, const MenuRecord& menu) {
  for (;;) {
    DrawMenuBody(console, menu);
    HintLine(console, menu.hint);
    if (const auto next = Lookup(menu.keys, console.ReadKey())) return *next;
  }
}

void DrawPage(Console& console, const PageRecord& page) {
  console.ClearScreen();
  console.SetColor(kTitleColor);
  DrawTitle(console, page.title, page.title_column, page.rule);
  for (const Block& block : page.body) {
    console.SetColor(block.color);
    console.Locate(block.start_row);
    for (const std::string_view line : block.lines) console.PrintText(line, true);
  }
  HintLine(console, page.hint);
}

ScreenName TextPage(Console& console, const PageRecord& page) {
  for (;;) {
    DrawPage(console, page);
    if (const auto next = Lookup(page.keys, console.ReadKey())) return *next;
  }
}

}  // namespace orandelum
