#include "host/terminal_device.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace orandelum {

namespace {

// What the emergency restore may touch, prepared in advance.
termios g_original{};
volatile std::sig_atomic_t g_raw_active = 0;
const char* g_restore_bytes = nullptr;
std::size_t g_restore_size = 0;

void WriteAllRaw(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(STDOUT_FILENO, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

bool TerminalDevice::Open(std::string& error) {
  if (tcgetattr(STDIN_FILENO, &original_) != 0) {
    error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return false;
  }
  g_original = original_;
  raw_ = original_;
  cfmakeraw(&raw_);
  raw_.c_cc[VMIN] = 1;  // a read after poll() returns what has arrived
  raw_.c_cc[VTIME] = 0;
  return true;
}

void TerminalDevice::EnterRawMode() {
  tcsetattr(STDIN_FILENO, TCSANOW, &raw_);
  g_raw_active = 1;
  restored_ = false;
}

void TerminalDevice::Restore(std::string_view restore) {
  if (restored_) return;
  restored_ = true;
  Write(restore);
  tcsetattr(STDIN_FILENO, TCSANOW, &original_);
  g_raw_active = 0;
}

void TerminalDevice::Write(std::string_view bytes) {
  while (output_open_ && !bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd fd{STDOUT_FILENO, POLLOUT, 0};
        poll(&fd, 1, 100);
        continue;
      }
      // The terminal went away; reading will tell and end the run.
      output_open_ = false;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TerminalDevice::EmergencyRestore() {
  if (g_raw_active == 0) return;
  g_raw_active = 0;
  WriteAllRaw(g_restore_bytes, g_restore_size);
  tcsetattr(STDIN_FILENO, TCSANOW, &g_original);
}

void TerminalDevice::SetEmergencyRestore(std::string_view restore) {
  g_restore_bytes = restore.data();
  g_restore_size = restore.size();
}

}  // namespace orandelum
