#include "screens/reader/troparia_menu.hpp"

#include <string_view>

#include "core/cp866.hpp"
#include "screens/reader/menu_screen.hpp"
#include "ui/hint_line.hpp"

namespace orandelum {

using namespace literals;

namespace {

constexpr std::string_view kPrompt = "Ваш выбор... "_cp;
constexpr int kPromptRow = 23;
constexpr int kEnter = 13;

// The pages that '1' followed by '0' to '4' opens.
constexpr ScreenName kTwoKeyPages[] = {ScreenName::TroparionPage10, ScreenName::TroparionPage11,
                                       ScreenName::TroparionPage12, ScreenName::TroparionPage13,
                                       ScreenName::TroparionPage14};

// Writes the prompt again at the start of row 23 and the keys of the choice behind it.
void Echo(Console& console, std::string_view keys) {
  console.SetColor(kContentColor);
  console.Locate(kPromptRow);
  console.PrintText(kPrompt, false);
  console.PrintText(keys, true);
}

bool IsDigit(int code) {
  return code >= '0' && code <= '9';
}

}  // namespace

void DrawTropariaMenu(Console& console) {
  DrawMenuBody(console, kTropariaMenu);
  HintLine(console, kTropariaMenu.hint);
  console.SetColor(kContentColor);
  console.Locate(kPromptRow);
  console.PrintText(kPrompt, true);
}

ScreenName TropariaMenu(Console& console) {
  DrawTropariaMenu(console);
  const char first = static_cast<char>(console.ReadKey());
  // q, Q, Esc, '0' and '2' to '9', in that order; only the digits are echoed.
  if (const auto next = Lookup(kTropariaMenu.keys, static_cast<unsigned char>(first))) {
    if (IsDigit(static_cast<unsigned char>(first))) Echo(console, {&first, 1});
    return *next;
  }
  // Of the keys left, only '1' begins a choice: it waits for a second key. Any other key
  // completes no choice.
  if (first != '1') return ScreenName::TropariaMenu;
  Echo(console, {&first, 1});
  const int second = console.ReadKey();
  if (second == kEnter) {
    Echo(console, {&first, 1});
    return ScreenName::TroparionPage1;
  }
  if (second >= '0' && second <= '4') {
    const char both[] = {first, static_cast<char>(second)};
    Echo(console, {both, 2});
    return kTwoKeyPages[second - '0'];
  }
  return ScreenName::TropariaMenu;
}

}  // namespace orandelum
