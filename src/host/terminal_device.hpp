#pragma once
// The terminal device itself: its modes (raw while the program runs, the original ones restored
// on every way out) and the writing of bytes to it.
//
// Output goes through a descriptor of its own that never blocks (the terminal opened again, so
// that the shell's descriptor keeps its flags); a write waits for the terminal and for the end
// of the program together, so a terminal that stops reading never holds the program. Where the
// terminal cannot be opened again (another user's terminal, after su), standard output is used,
// and it is non-blocking only while the program writes to it, and once the program is ending
// (OnEndSignal), until the restore.

#include <termios.h>

#include <string>
#include <string_view>

namespace orandelum {

class TerminalDevice {
 public:
  TerminalDevice() = default;
  ~TerminalDevice();
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Reads the terminal's settings and opens its output; false with a one-line reason in `error`
  // when it cannot.
  bool Open(std::string& error);
  // A descriptor that becomes readable when the program must end: a write waiting for the
  // terminal gives up then.
  void StopWritingWhenReadable(int fd) { stop_fd_ = fd; }

  // Raw mode: no echo, no line editing, no signals from keys; a read returns what has arrived.
  void EnterRawMode();
  // Writes `restore` (bytes that reset the terminal's rendition and cursor) and sets the original
  // modes again. Does nothing when already restored. Never waits long on a terminal that does not
  // read once the program must end: what it does not take within a moment is discarded, with
  // the output still waiting for it.
  void Restore(std::string_view restore);

  // Whether the terminal is in raw mode (entered and not restored since).
  [[nodiscard]] bool InRawMode() const { return !restored_; }

  // Writes all of `bytes` to the terminal, waiting as long as it takes it; false when not all
  // were written: the terminal went away (it writes nothing more then), or the program must end.
  bool Write(std::string_view bytes);

  // For a crash handler or the end of the process: the restore bytes given by
  // SetEmergencyRestore (as many as the terminal takes within a moment), then the original modes.
  // Async-signal-safe: only system calls on data prepared in advance.
  static void EmergencyRestore();
  // The bytes EmergencyRestore writes (up to 64, copied).
  static void SetEmergencyRestore(std::string_view restore);
  // Once a signal that ends the program has arrived: output that may block (standard output,
  // shared with the shell) stops blocking, and no write waits for the terminal any more, so that
  // no write can hold the end. Async-signal-safe.
  static void OnEndSignal();

 private:
  // Writes from the front of `bytes`, waiting for the terminal; returns when all are written,
  // output has failed, or the stop descriptor is readable.
  void WriteWaiting(std::string_view& bytes);
  void WriteUntilStopped(std::string_view& bytes);

  termios original_{};
  termios raw_{};
  int stop_fd_ = -1;
  bool restored_ = true;
  bool output_open_ = true;
};

}  // namespace orandelum
