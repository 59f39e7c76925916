#pragma once
// The tone output: a square wave of a frequency for a time, which sounds on by itself while the
// program goes on. A later tone begins when the earlier one has ended; the console waits for that
// moment (and reads the keys meanwhile), not the speaker.

#include <chrono>

namespace orandelum {

inline constexpr float kTicksPerSecond = 18.2F;
// The longest tone, in clock ticks; a longer one is cut to it.
inline constexpr float kMaxTicks = 65535.0F;

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Asks for a tone of `frequency` hertz for `ticks` clock ticks (1/18.2 s each) and returns at
  // once: the tone begins now or, while an earlier tone still sounds, the moment that one ends
  // (UntilBegins tells how long that is). A duration of 0 silences a sounding tone.
  virtual void Tone(int frequency, float ticks) = 0;
  // How long until the last tone asked for begins: zero once it has begun.
  [[nodiscard]] virtual std::chrono::nanoseconds UntilBegins() const = 0;
  // Takes back the last tone asked for when it has not begun yet; a tone that sounds goes on.
  virtual void Withdraw() = 0;
  // Silences a sounding tone at once.
  virtual void Silence() = 0;
  // Says that tones will soon be wanted: the sound device gets ready in the background, so that
  // the first tone starts without delay. Nothing sounds.
  virtual void PrepareSound() = 0;
};

// The monotonic clock that a speaker keeps the time of its tones on; tests put a clock of their
// own in its place.
class SteadyClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~SteadyClock() = default;
  [[nodiscard]] virtual TimePoint Now() const = 0;
};

// The sound device behind a speaker. `Start` hands over a tone that begins at `at`: now, or the
// moment a still sounding earlier tone ends, so that the device can join the two without a gap.
// `CutAt` takes back what was handed over to sound from `at` on (a tone that had not begun) and
// leaves what sounds before. `Stop` silences it early and drops whatever is buffered. `Prepare`
// gets the device ready in the background (a first `Start` does too).
class ToneSink {
 public:
  virtual ~ToneSink() = default;
  virtual void Prepare() {}
  virtual void Start(int frequency, std::chrono::nanoseconds duration,
                     SteadyClock::TimePoint at) = 0;
  virtual void CutAt(SteadyClock::TimePoint at) = 0;
  virtual void Stop() = 0;
};

// Keeps the time of tones on a steady clock and hands them to a sink: the steady clock alone
// decides when a tone begins and ends, so a sink without a device changes no timing. A tone asked
// for while another sounds is handed over at once, to begin when the other ends.
class TimedSpeaker final : public Speaker {
 public:
  TimedSpeaker(SteadyClock& clock, ToneSink& sink) : clock_(clock), sink_(sink) {}
  void Tone(int frequency, float ticks) override;
  [[nodiscard]] std::chrono::nanoseconds UntilBegins() const override;
  void Withdraw() override;
  void Silence() override;
  void PrepareSound() override { sink_.Prepare(); }

 private:
  SteadyClock& clock_;
  ToneSink& sink_;
  SteadyClock::TimePoint begin_{};  // when the last tone asked for begins
  SteadyClock::TimePoint end_{};    // and when it ends
};

// The length of a tone of `ticks` clock ticks: 0 for no ticks, a negative count or not a number,
// and at most the length of `kMaxTicks`.
std::chrono::nanoseconds TicksToDuration(float ticks);

}  // namespace orandelum
