// Nothing is sent for nothing: on a pseudo-terminal read by a terminal emulator, a key that a
// screen does not know makes it draw itself again, which looks as it did and sends no byte, on
// every screen that reads keys; and the troparia menu's echo of a key sends only its own cell (in
// its colour) and the move to it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/cp866.hpp"
#include "core/utf8.hpp"
#include "support/in_memory_screens.hpp"
#include "support/pty_terminal.hpp"
#include "support/screen_name_printer.hpp"
#include "support/screen_tour.hpp"

namespace orandelum::testing {
namespace {

// The program with a sound device that takes samples and plays nothing, and its messages kept
// off the screen.
class QuietRedraws : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = std::filesystem::temp_directory_path() /
              ("orandelum-quiet-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".conf");
    std::ofstream(config_) << "pcm.!default { type null }\n";
  }
  void TearDown() override { std::filesystem::remove(config_); }
  [[nodiscard]] PtyOptions Options() const {
    PtyOptions o;
    o.env = {"ALSA_CONFIG_PATH=" + config_};
    o.capture_stderr = true;
    return o;
  }
  std::string config_;
};

TEST(ScreenTour, EntersEveryScreenOnceFromTheScreenBefore) {
  std::set<ScreenName> entered;
  for (const TourStep& step : ScreenTour()) {
    if (!step.entry) continue;
    EXPECT_TRUE(entered.insert(step.screen).second) << step.screen << " entered twice";
  }
  EXPECT_EQ(entered.size(), static_cast<std::size_t>(kScreenCount));
}

class UnknownKeys : public QuietRedraws, public ::testing::WithParamInterface<int> {};

// Every screen of one section of the walk: reached by its keys, then an unknown key.
TEST_P(UnknownKeys, SendNothingOnEveryScreen) {
  const std::vector<TourStep> section = TourSections()[static_cast<std::size_t>(GetParam())];
  PtyTerminal t(Options());
  ASSERT_TRUE(OpenContentsMenu(t)) << t.ScreenText();
  for (std::size_t k = 0; k < section.size(); ++k) {
    const TourStep& step = section[k];
    SCOPED_TRACE(std::string(NameOf(step.screen)) + " " + step.state);
    const ScreenModel model = TourModel(section, k + 1);
    if (!step.passes_start) t.Send(TerminalKeys(step.keys));
    ASSERT_TRUE(t.WaitUntil([&](const PtyTerminal& p) { return CompareScreen(p, model).empty(); }))
        << CompareScreen(t, model);
    t.Pump(100ms);
    const std::size_t before = t.BytesReceived();
    ASSERT_TRUE(t.SendAndWaitRead(UnknownKey(step)));
    t.Pump(200ms);
    EXPECT_EQ(t.BytesReceived() - before, 0u) << Escaped(t.Output().substr(before));
    ExpectScreenEquals(t, model);
    ASSERT_TRUE(t.Running());
  }
  t.Send("q");
  const auto status = t.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status);
  EXPECT_EQ(t.StderrText(), "");
}

std::string SectionName(const ::testing::TestParamInfo<int>& param) {
  constexpr const char* kNames[] = {"Commandments", "Prayers", "FeastsAndSacraments", "Troparia",
                                    "Calculators"};
  return kNames[param.param];
}

INSTANTIATE_TEST_SUITE_P(Sections, UnknownKeys, ::testing::Range(0, 5), SectionName);

// The SGR parameters of a palette colour as the nearest of the 256 colours, which the program
// sends on the pseudo-terminal's type (xterm-256color): "38;5;n" or "48;5;n".
std::size_t Colour256(int index) {
  return 5 + std::to_string(kPalette256[index]).size();
}

// The bytes of the cells that look different in `to` than in `from`, each in its colours: the
// UTF-8 of each, a colour change (ESC [ 38;5;n m, ESC [ 48;5;n m or both in one) where a cell's
// colours differ from the cell's before (the first always), and one absolute move to the first
// of them.
std::size_t CellsAndOneMove(const ScreenModel& from, const ScreenModel& to) {
  std::size_t bytes = 0;
  bool moved = false;
  const Cell* previous = nullptr;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& a = from.At(r, c);
      const Cell& b = to.At(r, c);
      const bool blank = b.ch == ' ';
      if (a.ch == b.ch && a.bg == b.bg && (blank || a.fg == b.fg)) continue;
      bytes += EncodeUtf8(kCp866ToUnicode[b.ch]).size;
      const bool fg = !blank && (previous == nullptr || previous->fg != b.fg);
      const bool bg = previous != nullptr && previous->bg != b.bg;
      if (fg || bg) {
        bytes += 3 + (fg ? Colour256(b.fg) : 0) + (bg ? Colour256(b.bg) : 0) + (fg && bg ? 1 : 0);
      }
      previous = &b;
      if (!moved) {
        bytes += std::string("\x1b[" + std::to_string(r) + ";" + std::to_string(c) + "H").size();
        moved = true;
      }
    }
  }
  return bytes;
}

TEST_F(QuietRedraws, TheTropariaEchoSendsOnlyItsCells) {
  PtyTerminal t(Options());
  ASSERT_TRUE(OpenContentsMenu(t)) << t.ScreenText();
  const ScreenModel menu = ScreensAfter(ScreenName::MainMenu, {'5'});
  const ScreenModel echo = ScreensAfter(ScreenName::MainMenu, {'5', '1'});
  t.Send("5");
  ASSERT_TRUE(t.WaitUntil([&](const PtyTerminal& p) { return CompareScreen(p, menu).empty(); }));
  t.Pump(100ms);
  // Twice: a first '1' is echoed, a letter draws the menu again without it.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    std::size_t before = t.BytesReceived();
    ASSERT_TRUE(t.SendAndWaitRead("1"));
    ASSERT_TRUE(t.WaitForText(23, 1, "Ваш выбор... 1"));
    t.Pump(200ms);
    EXPECT_LE(t.BytesReceived() - before, CellsAndOneMove(menu, echo))
        << Escaped(t.Output().substr(before));
    ExpectScreenEquals(t, echo);

    before = t.BytesReceived();
    ASSERT_TRUE(t.SendAndWaitRead("x"));
    ASSERT_TRUE(t.WaitUntil([&](const PtyTerminal& p) { return CompareScreen(p, menu).empty(); }));
    t.Pump(200ms);
    EXPECT_LE(t.BytesReceived() - before, CellsAndOneMove(echo, menu))
        << Escaped(t.Output().substr(before));
  }
  t.Send("q");
  ASSERT_TRUE(t.WaitExit().has_value());
}

}  // namespace
}  // namespace orandelum::testing
