#pragma once
// The stream of samples behind a sound device, in frames counted from the stream's first frame:
// the tones handed over, placed on it by their times. A tone handed over for the end of the tone
// before it is joined to it without a gap; one handed over for a later moment begins at that
// moment, after silence. The timeline holds no clock: every call is given the time it is made at,
// so that it can be driven by a device's clock or a test's.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "core/square_wave.hpp"

namespace orandelum {

class ToneTimeline {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit ToneTimeline(unsigned rate);

  // Places a tone of `frequency` hertz and `duration` that begins at `at`, handed over at `now`.
  // Without a running stream a new one starts at `now`: a tone for a later moment follows
  // silence up to it, and a tone that should have begun earlier loses what is past, so that it
  // still ends with its time.
  void Add(int frequency, std::chrono::nanoseconds duration, TimePoint at, TimePoint now);

  // The frame of the stream that is due at `t` (0 before the stream's start).
  [[nodiscard]] std::int64_t PositionAt(TimePoint t) const;

  // How many frames to hand the device at `now` so that it holds `ahead` frames beyond the
  // frame due then, but never beyond the last tone.
  [[nodiscard]] std::int64_t Due(TimePoint now, std::int64_t ahead) const;

  // Writes the next out.size() / channels frames, each sample `channels` times, without taking
  // them; Advance takes those that the device accepted.
  void Render(std::span<std::int16_t> out, unsigned channels);
  void Advance(std::int64_t frames);

  // The stream holds or plays tones (until Drop).
  [[nodiscard]] bool Running() const { return running_; }
  // Frames placed but not yet taken.
  [[nodiscard]] bool Unwritten() const { return written_ < scheduled_; }
  // When the last tone handed over ends.
  [[nodiscard]] TimePoint End() const { return last_end_; }

  // Takes back what is placed from `at` on (a tone that has not begun) and keeps what comes
  // before; frames already taken stay as they are. The stream then ends at `at`, or after the
  // frames taken.
  void CutAt(TimePoint at);

  // Forgets every tone: the stream ends (a tone silenced early, or the last one played out).
  void Drop();

 private:
  // A stretch of the stream: a tone, or silence without a wave.
  struct Segment {
    std::int64_t begin;
    std::int64_t end;
    std::int64_t offset;  // tone samples already due before `begin`
    std::unique_ptr<SquareWave> wave;
  };

  unsigned rate_;
  std::vector<float> sine_;
  bool running_ = false;
  TimePoint anchor_{};        // the moment of the stream's first frame
  std::int64_t written_ = 0;  // frames taken since
  std::int64_t scheduled_ = 0;
  TimePoint last_end_{};
  std::deque<Segment> segments_;
};

// Frames of `rate` per second in `d`, rounded down.
std::int64_t FramesIn(std::chrono::nanoseconds d, unsigned rate);

}  // namespace orandelum
