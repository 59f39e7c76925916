#include "host/terminal_input.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace orandelum {

TerminalInput::TerminalInput(HostCharset charset) : decoder_(charset), start_(Clock::now()) {}

KeyDecoder::Millis TerminalInput::Elapsed() const {
  return std::chrono::duration_cast<KeyDecoder::Millis>(Clock::now() - start_);
}

TerminalInput::Woken TerminalInput::Wait(int timeout_ms, int wake_fd) {
  if (const auto deadline = decoder_.Deadline()) {
    const auto left = (*deadline - Elapsed()).count() + 1;
    const int until_deadline = left < 0 ? 0 : static_cast<int>(left);
    if (timeout_ms < 0 || until_deadline < timeout_ms) timeout_ms = until_deadline;
  }
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  const int ready = poll(fds, 2, timeout_ms);
  input_ready_ = ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
  return Woken{ready != 0, ready < 0 && errno != EINTR};
}

bool TerminalInput::ReadReady() {
  if (input_ready_) {
    input_ready_ = false;
    char buffer[4096];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), Elapsed(), decoded_);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      return false;
    }
  }
  decoder_.Flush(Elapsed(), decoded_);
  Queue();
  return true;
}

void TerminalInput::Queue() {
  for (const Key& key : decoded_) keys_.push_back(key);
  decoded_.clear();
}

std::optional<Key> TerminalInput::Pop() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void TerminalInput::Drop() {
  keys_.clear();
  // Bytes of a sequence not yet complete go too.
  decoded_.clear();
  decoder_.Flush(Elapsed() + std::chrono::hours(1), decoded_);
  decoded_.clear();
  tcflush(STDIN_FILENO, TCIFLUSH);
  for (;;) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0 || (fd.revents & POLLIN) == 0) break;
    char buffer[4096];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) break;
  }
}

}  // namespace orandelum
