#pragma once
// The terminal device itself: its modes (raw while the program runs, the original ones restored
// on every way out) and the writing of bytes to it.

#include <termios.h>

#include <string>
#include <string_view>

namespace orandelum {

class TerminalDevice {
 public:
  TerminalDevice() = default;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Reads the terminal's settings; false with a one-line reason in `error` when it cannot.
  bool Open(std::string& error);

  // Raw mode: no echo, no line editing, no signals from keys; a read returns what has arrived.
  void EnterRawMode();
  // Writes `restore` (bytes that reset the terminal's rendition and cursor) and sets the original
  // modes again. Does nothing when already restored.
  void Restore(std::string_view restore);

  // Whether the terminal is in raw mode (entered and not restored since).
  [[nodiscard]] bool InRawMode() const { return !restored_; }

  // Writes all of `bytes` to standard output; once the terminal has gone, writes nothing more.
  void Write(std::string_view bytes);

  // For a crash handler or the end of the process: the restore bytes given by
  // SetEmergencyRestore, then the original modes. Async-signal-safe: only write() and
  // tcsetattr() on data prepared in advance.
  static void EmergencyRestore();
  // The bytes EmergencyRestore writes; they must stay alive for the life of the process.
  static void SetEmergencyRestore(std::string_view restore);

 private:
  termios original_{};
  termios raw_{};
  bool restored_ = true;
  bool output_open_ = true;
};

}  // namespace orandelum
