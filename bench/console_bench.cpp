// The console on a pseudo-terminal of 80 x 25 read by a terminal emulator, side by side with
// `dialog --menu` showing six Russian items: the bytes of the first frame and their lower bound,
// the bytes of a redraw after an unknown key, the time from start to the first complete frame,
// the time from a key to the end of the output it causes, and the memory: the peak resident
// pages (VmHWM), the anonymous pages (RssAnon) and the proportional share (Pss).

#include <sys/resource.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialog_menu.hpp"
#include "screens/screen_loop.hpp"
#include "support/in_memory_screens.hpp"
#include "support/memory_backend.hpp"
#include "support/process_stats.hpp"
#include "support/pty_terminal.hpp"

namespace {

using orandelum::ScreenModel;
using orandelum::testing::Emulator;
using orandelum::testing::MenuAfter;
using orandelum::testing::PtyOptions;
using orandelum::testing::PtyTerminal;
using orandelum::testing::TermCell;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRuns = 10;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int Digits(int n) {
  return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

std::size_t Utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The bytes of an SGR that sets a foreground (30-37, 90-97), a background (40-47) or both.
int SgrCost(bool fg, bool bg) {
  return 3 + (fg ? 2 : 0) + (bg ? 2 : 0) + (fg && bg ? 1 : 0);
}

// The least a terminal needs to be sent to show this screen from an unknown state: one clear in
// the most common background, then the UTF-8 bytes of every cell that differs from a cleared
// cell, one cursor move (ESC [ row ; column H) per text run, and one colour change per colour run.
// Cells of a row join one run across a gap of blanks when writing the blanks is cheaper than a
// move.
std::size_t LowerBound(const Emulator& screen) {
  std::map<int, int> backgrounds;
  for (int r = 1; r <= screen.Rows(); ++r) {
    for (int c = 1; c <= screen.Columns(); ++c) ++backgrounds[screen.CellAt(r, c).bg];
  }
  int clear_bg = -1;
  int most = 0;
  for (const auto& [bg, n] : backgrounds) {
    if (n > most) {
      most = n;
      clear_bg = bg;
    }
  }
  std::size_t bytes = static_cast<std::size_t>(SgrCost(false, clear_bg >= 0)) + 4;  // ESC [ 2 J
  int pen_fg = -1;
  int pen_bg = clear_bg;
  for (int r = 1; r <= screen.Rows(); ++r) {
    int last_drawn = -1000;
    for (int c = 1; c <= screen.Columns(); ++c) {
      const TermCell cell = screen.CellAt(r, c);
      const bool blank = cell.ch == U' ';
      if (blank && cell.bg == clear_bg) continue;
      const int gap = c - last_drawn - 1;
      const int move = 4 + Digits(r) + Digits(c);
      if (gap > 0 || last_drawn < 0) {
        bytes += gap > 0 && gap < move && last_drawn > 0 ? static_cast<std::size_t>(gap)
                                                         : static_cast<std::size_t>(move);
      }
      const bool fg_change = !blank && cell.fg != pen_fg;
      const bool bg_change = cell.bg != pen_bg;
      if (fg_change || bg_change) bytes += static_cast<std::size_t>(SgrCost(fg_change, bg_change));
      if (!blank) pen_fg = cell.fg;
      pen_bg = cell.bg;
      bytes += Utf8Length(cell.ch);
      last_drawn = c;
    }
  }
  return bytes;
}

bool Shows(const PtyTerminal& t, const ScreenModel& m) {
  return orandelum::testing::CompareScreen(t, m).empty();
}

struct Figures {
  std::vector<double> first_frame_bytes;
  std::vector<double> bound;
  std::vector<double> redraw_bytes;
  std::vector<double> first_byte_ms;
  std::vector<double> start_ms;
  std::vector<double> key_ms;
  std::vector<double> small_key_ms;  // a key whose output is a few bytes, as dialog's Down is
  std::vector<double> menu_ms;
  std::vector<double> peak_kib;  // VmHWM
  std::vector<double> anon_kib;  // RssAnon
  std::vector<double> pss_kib;   // Pss
  bool start_screen = false;

  // The memory now, just before the program is quit.
  void ReadMemory(pid_t pid) {
    const orandelum::testing::MemoryKib m = orandelum::testing::MemoryOf(pid);
    peak_kib.push_back(static_cast<double>(m.peak));
    anon_kib.push_back(static_cast<double>(m.anonymous));
    pss_kib.push_back(static_cast<double>(m.pss));
  }
};

std::optional<Figures> MeasureOrandelum() {
  Figures f;
  const ScreenModel menu = MenuAfter({});
  const ScreenModel commandments = MenuAfter({'1'});
  const ScreenModel troparia = MenuAfter({'5'});
  for (int run = 0; run < kRuns; ++run) {
    PtyTerminal t;
    // The first complete frame: the start screen with its clock, or the menu.
    auto first_complete = [&](const PtyTerminal& p) {
      return Shows(p, menu) ||
             (orandelum::testing::StartScreenShown(p) &&
              p.TextAt(20, 60, 18) == "Нажмите any key..." && p.TextAt(16, 39, 1) == ":");
    };
    if (!t.WaitUntil(first_complete)) return std::nullopt;
    f.start_ms.push_back(Ms(t.LastOutputTime() - t.SpawnTime()));
    f.first_byte_ms.push_back(Ms(t.FirstOutputTime() - t.SpawnTime()));
    std::size_t menu_start = 0;
    auto key_sent = t.SpawnTime();
    if (orandelum::testing::StartScreenShown(t)) {
      f.start_screen = true;
      menu_start = t.BytesReceived();
      key_sent = Clock::now();
      t.Send(" ");
    }
    if (!t.WaitUntil([&](const PtyTerminal& p) { return Shows(p, menu); })) return std::nullopt;
    t.Pump(200ms);
    f.menu_ms.push_back(Ms(t.LastOutputTime() - key_sent));
    f.first_frame_bytes.push_back(static_cast<double>(t.BytesReceived() - menu_start));
    f.bound.push_back(static_cast<double>(LowerBound(t.Screen())));

    const std::size_t before_redraw = t.BytesReceived();
    if (!t.SendAndWaitRead("x")) return std::nullopt;
    t.Pump(200ms);
    f.redraw_bytes.push_back(static_cast<double>(t.BytesReceived() - before_redraw));

    // A key that changes the screen: '1' opens the commandments menu; Esc goes back.
    for (int i = 0; i < 5; ++i) {
      const auto sent = Clock::now();
      t.Send("1");
      if (!t.WaitUntil([&](const PtyTerminal& p) { return Shows(p, commandments); })) {
        return std::nullopt;
      }
      t.Pump(100ms);
      f.key_ms.push_back(Ms(t.LastOutputTime() - sent));
      t.Send("\x1b");
      if (!t.WaitUntil([&](const PtyTerminal& p) { return Shows(p, menu); })) return std::nullopt;
      t.Pump(100ms);
    }
    // A key with a small output: on the troparia menu a first '1' is echoed behind the prompt;
    // a letter then draws the menu again.
    t.Send("5");
    if (!t.WaitUntil([&](const PtyTerminal& p) { return Shows(p, troparia); })) return std::nullopt;
    t.Pump(100ms);
    for (int i = 0; i < 5; ++i) {
      const auto sent = Clock::now();
      t.Send("1");
      if (!t.WaitForText(23, 1, "Ваш выбор... 1")) return std::nullopt;
      t.Pump(100ms);
      f.small_key_ms.push_back(Ms(t.LastOutputTime() - sent));
      t.Send("x");
      if (!t.WaitUntil([&](const PtyTerminal& p) { return Shows(p, troparia); })) {
        return std::nullopt;
      }
      t.Pump(100ms);
    }
    f.ReadMemory(t.Pid());
    t.Send("q");
    if (!t.WaitExit()) return std::nullopt;
  }
  return f;
}

std::optional<Figures> MeasureDialog() {
  Figures f;
  const PtyOptions o = orandelum::bench::DialogMenuOptions();
  for (int run = 0; run < kRuns; ++run) {
    PtyTerminal t(o);
    auto drawn = [](const PtyTerminal& p) {
      for (int r = 1; r <= p.Rows(); ++r) {
        if (p.RowText(r).find("Расчет дня православной ПАСХИ") != std::string::npos) return true;
      }
      return false;
    };
    if (!t.WaitUntil(drawn)) return std::nullopt;
    t.Pump(300ms);
    f.start_ms.push_back(Ms(t.LastOutputTime() - t.SpawnTime()));
    f.first_byte_ms.push_back(Ms(t.FirstOutputTime() - t.SpawnTime()));
    f.first_frame_bytes.push_back(static_cast<double>(t.BytesReceived()));
    f.bound.push_back(static_cast<double>(LowerBound(t.Screen())));

    const std::size_t before_redraw = t.BytesReceived();
    if (!t.SendAndWaitRead("x")) return std::nullopt;
    t.Pump(200ms);
    f.redraw_bytes.push_back(static_cast<double>(t.BytesReceived() - before_redraw));

    // A key that changes the screen: Down moves the highlight, Up moves it back.
    for (int i = 0; i < 10; ++i) {
      const std::size_t before = t.BytesReceived();
      const auto sent = Clock::now();
      t.Send(i % 2 == 0 ? "\x1bOB" : "\x1bOA");  // the keypad form ncurses asks xterm for
      if (!t.WaitForBytes(before, 1, 100ms)) return std::nullopt;
      f.key_ms.push_back(Ms(t.LastOutputTime() - sent));
    }
    f.ReadMemory(t.Pid());
    t.Send("\r");
    if (!t.WaitExit()) return std::nullopt;
  }
  return f;
}

}  // namespace

int main() {
  const auto ours = MeasureOrandelum();
  if (!ours) {
    std::fprintf(stderr, "orandelum: the screens did not appear as expected\n");
    return 1;
  }
  const auto dialog = MeasureDialog();
  if (!dialog) {
    std::fprintf(stderr, "dialog: the menu did not appear (is dialog installed?)\n");
    return 1;
  }
  const double ours_frame = Median(ours->first_frame_bytes);
  const double ours_bound = Median(ours->bound);
  const double dialog_frame = Median(dialog->first_frame_bytes);
  const double dialog_bound = Median(dialog->bound);
  std::printf("80 x 25 pseudo-terminal, medians of %d runs%s\n\n", kRuns,
              ours->start_screen ? " (orandelum: menu frame measured from the key that passes "
                                   "the start screen)"
                                 : "");
  std::printf("%-34s %12s %12s   %s\n", "", "orandelum", "dialog", "target");
  std::printf("%-34s %12.0f %12.0f\n", "first frame, bytes", ours_frame, dialog_frame);
  std::printf("%-34s %12.0f %12.0f\n", "lower bound of that frame, bytes", ours_bound,
              dialog_bound);
  std::printf("%-34s %12.2f %12.2f   orandelum <= 1.30\n", "frame / bound", ours_frame / ours_bound,
              dialog_frame / dialog_bound);
  std::printf("%-34s %12.0f %12.0f   orandelum < 16\n", "redraw after unknown key, bytes",
              Median(ours->redraw_bytes), Median(dialog->redraw_bytes));
  std::printf("%-34s %12.2f %12.2f   orandelum <= dialog / 2\n", "start to first frame, ms",
              Median(ours->start_ms), Median(dialog->start_ms));
  std::printf("%-34s %12.2f %12.2f\n", "  of which start to first byte, ms",
              Median(ours->first_byte_ms), Median(dialog->first_byte_ms));
  std::printf("%-34s %12.2f %12s\n",
              ours->start_screen ? "key on start screen to menu, ms" : "start to menu, ms",
              Median(ours->menu_ms), "");
  std::printf("%-34s %12.2f %12.2f   orandelum <= dialog\n", "key to end of its output, ms",
              Median(ours->key_ms), Median(dialog->key_ms));
  std::printf("%-34s %12.2f %12.2f   orandelum <= dialog\n", "  a key with a small output, ms",
              Median(ours->small_key_ms), Median(dialog->key_ms));
  std::printf("%-34s %12.0f %12.0f\n", "peak resident (VmHWM), KiB", Median(ours->peak_kib),
              Median(dialog->peak_kib));
  std::printf("%-34s %12.0f %12.0f   orandelum < dialog\n", "anonymous (RssAnon), KiB",
              Median(ours->anon_kib), Median(dialog->anon_kib));
  std::printf("%-34s %12.0f %12.0f   orandelum < dialog\n", "proportional share (Pss), KiB",
              Median(ours->pss_kib), Median(dialog->pss_kib));
  std::printf(
      "\nratios: first frame time %.2f, key to output %.2f, RssAnon %.2f, Pss %.2f (orandelum / "
      "dialog)\n",
      Median(ours->start_ms) / Median(dialog->start_ms),
      Median(ours->key_ms) / Median(dialog->key_ms),
      Median(ours->anon_kib) / Median(dialog->anon_kib),
      Median(ours->pss_kib) / Median(dialog->pss_kib));
  return 0;
}
