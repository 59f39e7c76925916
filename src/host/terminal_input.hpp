#pragma once
// Input from the terminal: standard input and the signals' self-pipe waited on together, the
// bytes read turned into keys by the decoder, and the keys queued until the console takes them.

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "core/charset.hpp"
#include "core/key.hpp"
#include "core/key_decoder.hpp"

namespace orandelum {

class TerminalInput {
 public:
  // What a wait saw.
  struct Woken {
    bool anything = false;  // input, a signal, or an interrupted wait: look at the signals
    bool closed = false;    // input has ended or failed for good
  };

  // `charset` is the set the terminal types in; the keys come out in code page 866.
  explicit TerminalInput(HostCharset charset = HostCharset::kUtf8);

  // Waits up to `timeout_ms` (forever when negative) for input or for `wake_fd` to become
  // readable, never longer than the decoder's deadline for a sequence not yet complete.
  Woken Wait(int timeout_ms, int wake_fd);
  // Reads what the last wait found on standard input and queues its keys, with those whose
  // sequence has timed out. False when input has ended.
  bool ReadReady();

  [[nodiscard]] bool HasKey() const { return !keys_.empty(); }
  std::optional<Key> Pop();
  // Drops every key typed but not yet taken: the queue, bytes of a sequence not yet complete,
  // and what waits in the terminal's input.
  void Drop();

 private:
  using Clock = std::chrono::steady_clock;
  [[nodiscard]] KeyDecoder::Millis Elapsed() const;
  void Queue();

  KeyDecoder decoder_;
  std::vector<Key> decoded_;
  std::deque<Key> keys_;
  Clock::time_point start_;
  bool input_ready_ = false;
};

}  // namespace orandelum
