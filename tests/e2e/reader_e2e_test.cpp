// The reader's screens whose layout is most easily broken, on a pseudo-terminal read by a
// terminal emulator: each is opened by its keys from the contents menu and compared cell by cell,
// colours included, with the same screen drawn into the in-memory console.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/screen_loop.hpp"
#include "support/memory_backend.hpp"
#include "support/pty_terminal.hpp"
#include "support/screen_name_printer.hpp"

namespace orandelum {
namespace {

using S = ScreenName;
using testing::PtyTerminal;

// The screen as the in-memory console draws it when it has read the keys `before` and waits for
// the next one; the console starts light grey, as the start screen leaves it.
ScreenModel DrawnInMemory(S screen, std::string_view before = {}) {
  MemoryBackend backend;
  Console console(backend);
  console.SetColor(8, 7);
  console.ClearScreen();
  backend.PushText(before);
  S current = screen;
  try {
    while (current != S::ExitScreen) current = ShowScreen(console, current);
    ADD_FAILURE() << "the keys left " << screen;
  } catch (const ScriptExhausted&) {
    // The screen waits for the key after `before`.
  }
  EXPECT_FALSE(backend.waits.empty());
  return backend.waits.empty() ? ScreenModel{} : backend.waits.back();
}

bool Shows(PtyTerminal& term, const ScreenModel& model) {
  return term.WaitUntil([&](const PtyTerminal& t) { return CompareScreen(t, model).empty(); });
}

void Quit(PtyTerminal& term) {
  term.Send("q");
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end after q";
  EXPECT_TRUE(status->exited && status->code == 0) << testing::Describe(*status);
}

TEST(ReaderOnTerminal, ScreensMatchTheirDrawingCellByCell) {
  const struct {
    S screen;
    std::string_view keys;  // from the contents menu
  } cases[] = {
      {S::OldTestamentPage1, "11"}, {S::HolySpiritPrayerPage, "21"},
      {S::EndingPrayersPage, "28"}, {S::FeastsPage, "3"},
      {S::CreedPage, "26"},         {S::UnctionPage, "47"},
      {S::TropariaMenu, "5"},       {S::TroparionPage0, "50"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string(NameOf(tc.screen)));
    const ScreenModel expected = DrawnInMemory(tc.screen);
    PtyTerminal term;
    ASSERT_TRUE(testing::OpenContentsMenu(term)) << term.ScreenText();
    term.Send(tc.keys);
    Shows(term, expected);
    testing::ExpectScreenEquals(term, expected);
    EXPECT_FALSE(term.CursorVisible());
    Quit(term);
  }
}

TEST(ReaderOnTerminal, TropariaSelectorEchoesTheFirstKeyAndOpensAPageAfterEnter) {
  PtyTerminal term;
  ASSERT_TRUE(testing::OpenContentsMenu(term)) << term.ScreenText();
  term.Send("51");
  const ScreenModel waiting = DrawnInMemory(S::TropariaMenu, "1");
  Shows(term, waiting);
  testing::ExpectScreenEquals(term, waiting);
  EXPECT_EQ(term.TextAt(23, 1, 14), "Ваш выбор... 1");
  term.Send("\r");
  const ScreenModel page = DrawnInMemory(S::TroparionPage1);
  Shows(term, page);
  testing::ExpectScreenEquals(term, page);
  // Esc climbs back to the menu, drawn afresh without the echo.
  term.Send("\x1b");
  const ScreenModel menu = DrawnInMemory(S::TropariaMenu);
  Shows(term, menu);
  testing::ExpectScreenEquals(term, menu);
  Quit(term);
}

}  // namespace
}  // namespace orandelum
