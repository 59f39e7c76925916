#include "host/terminal_input.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace orandelum {

TerminalInput::TerminalInput(HostCharset charset) : decoder_(charset), start_(Clock::now()) {
  decoded_.reserve(kMaxQueuedKeys);
}

KeyDecoder::Millis TerminalInput::Elapsed() const {
  return std::chrono::duration_cast<KeyDecoder::Millis>(Clock::now() - start_);
}

TerminalInput::Woken TerminalInput::Wait(int timeout_ms, int wake_fd) {
  if (const auto deadline = decoder_.Deadline()) {
    const auto left = (*deadline - Elapsed()).count() + 1;
    const int until_deadline = left < 0 ? 0 : static_cast<int>(left);
    if (timeout_ms < 0 || until_deadline < timeout_ms) timeout_ms = until_deadline;
  }
  // While the queue is full enough, input is left to wait in the terminal.
  const bool reading = WantsInput();
  pollfd fds[2] = {{wake_fd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  const int ready = poll(fds, reading ? 2 : 1, timeout_ms);
  input_ready_ =
      reading && ready > 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
  return Woken{ready != 0, ready < 0 && errno != EINTR};
}

bool TerminalInput::ReadReady() {
  // Keys decoded before this read that still wait for room are kept whatever comes.
  const std::size_t kept = decoded_.size();
  if (input_ready_) {
    input_ready_ = false;
    // No more bytes than there is room for keys: a byte never makes more than one key (beyond
    // the few still pending in the decoder, which wait in `decoded_` if need be). A watching read
    // takes a whole buffer: what finds no room is dropped.
    // The bound is one the compiler can see, so the checked read needs no check at run time.
    char buffer[kMaxQueuedKeys];
    const std::size_t room =
        watched_ != nullptr ? sizeof buffer : std::min(kMaxQueuedKeys - count_, sizeof buffer);
    const ssize_t n = read(STDIN_FILENO, buffer, room);
    if (n > 0) {
      decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), Elapsed(), decoded_);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      return false;
    }
  }
  if (decoded_.empty()) decoder_.Flush(Elapsed(), decoded_);
  if (watched_ != nullptr) {
    const auto fresh = decoded_.begin() + static_cast<std::ptrdiff_t>(kept);
    watched_seen_ = watched_seen_ || std::any_of(fresh, decoded_.end(), watched_);
  }
  Queue();
  if (watched_ != nullptr && decoded_.size() > kept) {
    // The fresh keys that found no room: dropped, so that memory stays bounded.
    const std::size_t keep = std::max(kept, decoded_taken_);
    dropped_ += decoded_.size() - keep;
    decoded_.resize(keep);
    if (decoded_taken_ == decoded_.size()) {
      decoded_.clear();
      decoded_taken_ = 0;
    }
  }
  return true;
}

void TerminalInput::Watch(bool (*watched)(Key)) {
  watched_ = watched;
  watched_seen_ = Holds(watched);
}

std::size_t TerminalInput::TakeDroppedCount() {
  const std::size_t dropped = dropped_;
  dropped_ = 0;
  return dropped;
}

void TerminalInput::Queue() {
  while (decoded_taken_ < decoded_.size() && count_ < kMaxQueuedKeys) {
    keys_[(head_ + count_) % kMaxQueuedKeys] = decoded_[decoded_taken_++];
    ++count_;
  }
  if (decoded_taken_ == decoded_.size()) {
    decoded_.clear();
    decoded_taken_ = 0;
  }
}

std::optional<Key> TerminalInput::Pop() {
  if (count_ == 0) return std::nullopt;
  const Key key = keys_[head_];
  head_ = (head_ + 1) % kMaxQueuedKeys;
  --count_;
  // Decoded keys that found no room take the place just freed.
  if (!decoded_.empty()) Queue();
  return key;
}

bool TerminalInput::Holds(bool (*wanted)(Key)) const {
  for (std::size_t i = 0; i < count_; ++i) {
    if (wanted(keys_[(head_ + i) % kMaxQueuedKeys])) return true;
  }
  return std::any_of(decoded_.begin() + static_cast<std::ptrdiff_t>(decoded_taken_), decoded_.end(),
                     wanted);
}

void TerminalInput::Drop() {
  watched_seen_ = false;
  count_ = 0;
  head_ = 0;
  // Bytes of a sequence not yet complete go too.
  decoded_.clear();
  decoded_taken_ = 0;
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
