#include "host/terminal_backend.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/quoted_text.hpp"
#include "core/renderer.hpp"
#include "host/frame_pacer.hpp"
#include "host/host_charset.hpp"
#include "host/signals.hpp"
#include "host/system_clock.hpp"
#include "host/terminal_device.hpp"
#include "host/terminal_input.hpp"
#include "host/terminfo_caps.hpp"

namespace orandelum {

namespace {

// The terminal's size as rows and columns, or nothing when it cannot be told.
std::optional<std::pair<int, int>> TerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    return std::pair<int, int>{size.ws_row, size.ws_col};
  }
  return std::nullopt;
}

// The renderer's options: the capabilities and character set read at start, the palette chosen,
// the size as it is now.
RenderOptions StartOptions(const TerminalCaps& caps, HostCharset charset, PaletteChoice palette) {
  RenderOptions options;
  options.caps = caps;
  options.charset = charset;
  options.palette = palette;
  if (const auto size = TerminalSize()) std::tie(options.rows, options.columns) = *size;
  return options;
}

// The longest single wait for input, in milliseconds (a poll's timeout is an int).
constexpr long long kLongestPoll = std::numeric_limits<int>::max();

class TerminalBackend final : public ConsoleBackend {
 public:
  TerminalBackend(Speaker& speaker, std::unique_ptr<TerminalDevice> device,
                  const TerminalCaps& caps, HostCharset charset, PaletteChoice palette)
      : speaker_(speaker),
        device_(std::move(device)),
        renderer_(StartOptions(caps, charset, palette)),
        input_(charset) {
    device_->EnterRawMode();
  }
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;
  ~TerminalBackend() override { Restore(); }

  void Present(const ScreenModel& model) override {
    renderer_.Render(model, out_);
    if (out_.empty()) return;  // nothing new to show: the frame before goes on standing
    Send(out_);
    out_.clear();
    pacer_.Presented();
  }

  void PaceFrame(const ScreenModel& model) override {
    HandleSignals(model);
    // The frame drawn so far is shown once the one before it has stood for a frame's time. A key
    // cuts the wait short, and no frame waits or is shown while it is not taken: the screen that
    // polls for it sees it at once, and what it draws next is shown when it waits for a key.
    while (!input_.HasKey()) {
      const auto left = pacer_.MillisToNextFrame();
      if (!left) break;
      WaitForInput(model, *left);
    }
    if (!input_.HasKey()) Present(model);
  }

  std::optional<Key> TakeKey(const ScreenModel& model, bool wait) override {
    HandleSignals(model);
    WaitForInput(model, 0);
    if (!wait) {
      if (!input_.HasKey() && pacer_.FrameDue()) Present(model);
      return input_.Pop();
    }
    // Keys already waiting (a paste) are taken without showing every frame between them.
    if (!input_.HasKey() || pacer_.FrameDue()) Present(model);
    while (!input_.HasKey()) WaitForInput(model, -1);
    return input_.Pop();
  }

  bool AwaitKey(const ScreenModel& model, std::chrono::nanoseconds time,
                bool (*wanted)(Key)) override {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + time;
    HandleSignals(model);
    // Keys are read as they come, however many wait, and only looked at; those that find the
    // queue full are dropped with a beep, as a full keyboard buffer drops them.
    input_.Watch(wanted);
    for (;;) {
      if (input_.WatchedKeySeen()) break;
      const Clock::time_point now = Clock::now();
      if (now >= until) break;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
      WaitForInput(model, static_cast<int>(std::min<long long>(left, kLongestPoll)));
      if (input_.TakeDroppedCount() != 0) Beep();
    }
    input_.Unwatch();
    return input_.WatchedKeySeen();
  }

  void DropKeys() override { input_.Drop(); }

  [[nodiscard]] LocalTime Now() override { return SystemLocalTime(); }
  Speaker& GetSpeaker() override { return speaker_; }
  void Beep() override { Send("\a"); }

  [[noreturn]] void End(const ScreenModel& model, int status) override {
    Present(model);
    Restore();
    std::exit(status);
  }

 private:
  void Restore() {
    if (!device_->InRawMode()) return;
    out_.clear();
    renderer_.AppendRestore(out_);
    device_->Restore(out_);
    out_.clear();
  }

  // Writes to the terminal; a write that gave way to a signal that ends the program ends it.
  void Send(std::string_view bytes) {
    if (!device_->Write(bytes)) {
      if (const int sig = signals::PendingEndSignal()) EndOnSignal(sig);
    }
  }

  // Waits up to `timeout_ms` (forever when negative) for input or a signal, and queues the keys
  // that arrived.
  void WaitForInput(const ScreenModel& model, int timeout_ms) {
    const TerminalInput::Woken woken = input_.Wait(timeout_ms, signals::WakeDescriptor());
    if (woken.closed) InputClosed();
    if (woken.anything) HandleSignals(model, true);
    if (!input_.ReadReady()) InputClosed();
  }

  // Acts on the signals that have arrived since the last look. The wake pipe is emptied when a
  // wait has seen something ready, or a signal is pending: a handler raises its flag before it
  // writes the pipe, so a byte without a flag wakes the next wait, which empties it.
  void HandleSignals(const ScreenModel& model, bool woken = false) {
    if (woken || AnySignalPending()) signals::DrainWake();
    if (const int sig = signals::PendingEndSignal()) EndOnSignal(sig);
    bool repaint = false;
    if (signals::Take(SIGTSTP)) {
      // Stopped from outside: the terminal goes back to the shell until the program continues.
      Restore();
      signals::StopNow();
      signals::Raise(SIGCONT);
    }
    if (signals::Take(SIGCONT)) {
      device_->EnterRawMode();
      repaint = true;
    }
    if (signals::Take(SIGWINCH)) repaint = true;
    if (repaint) {
      // Size and contents may both have changed: ask the size, draw everything.
      if (const auto size = TerminalSize()) renderer_.Resize(size->first, size->second);
      renderer_.Invalidate();
      Present(model);
    }
  }

  static bool AnySignalPending() {
    return signals::PendingEndSignal() != 0 || signals::Pending(SIGTSTP) ||
           signals::Pending(SIGCONT) || signals::Pending(SIGWINCH);
  }

  [[noreturn]] void EndOnSignal(int sig) {
    speaker_.Silence();
    Restore();
    signals::DieBy(sig);
  }

  // The terminal went away (or input ended): nothing more can be shown or read.
  [[noreturn]] void InputClosed() {
    speaker_.Silence();
    Restore();
    std::exit(1);
  }

  Speaker& speaker_;
  std::unique_ptr<TerminalDevice> device_;
  Renderer renderer_;
  TerminalInput input_;
  FramePacer pacer_;
  std::string out_;
};

}  // namespace

std::unique_ptr<ConsoleBackend> OpenTerminalBackend(Speaker& speaker, HostCharset charset,
                                                    PaletteChoice palette, std::string& error) {
  std::string unreadable_type;
  const TerminalCaps caps = ReadTerminalCaps(&unreadable_type);
  if (!unreadable_type.empty()) {
    error = "cannot read the terminfo entry for TERM=" +
            EncodeText(QuotedText(unreadable_type, charset), charset);
    return nullptr;
  }
  if (!caps.cursor_addressing) {
    error = "the terminal cannot place the cursor (TERM names a dumb or hard-copy type)";
    return nullptr;
  }
  auto device = std::make_unique<TerminalDevice>();
  if (!device->Open(error)) return nullptr;
  TerminalDevice::SetEmergencyRestore(Renderer::RestoreSequence(caps));
  if (!signals::Install(&TerminalDevice::EmergencyRestore, &TerminalDevice::OnEndSignal)) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return nullptr;
  }
  device->StopWritingWhenReadable(signals::EndWakeDescriptor());
  return std::make_unique<TerminalBackend>(speaker, std::move(device), caps, charset, palette);
}

}  // namespace orandelum
