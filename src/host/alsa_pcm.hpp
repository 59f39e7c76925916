#pragma once
// One ALSA playback device (so also PipeWire or PulseAudio on a desktop): open, set up for
// 16-bit samples, write, recover from a failed call, drop, drain, close. alsa-lib is loaded by
// the first open (host/alsa_library); without it there is no device. Nothing is ever printed:
// alsa-lib's error reports are silenced before the first call into it. Not thread-safe: one
// thread owns a device.

#include <cstdint>
#include <string>

// alsa-lib's own names for its handles (snd_pcm_t, snd_config_t), so that this header needs none
// of its headers.
struct _snd_pcm;     // NOLINT(bugprone-reserved-identifier)
struct _snd_config;  // NOLINT(bugprone-reserved-identifier)

namespace orandelum {

struct AlsaLibrary;

class AlsaPcm {
 public:
  // What Avail and Write return besides a count of frames.
  static constexpr std::int64_t kRetry = -1;  // a failed call was recovered from: call again
  static constexpr std::int64_t kGone = -2;   // the device failed for good and is closed

  AlsaPcm() = default;
  AlsaPcm(const AlsaPcm&) = delete;
  AlsaPcm& operator=(const AlsaPcm&) = delete;
  ~AlsaPcm() { Close(); }

  // Opens `name` for playback of 16-bit samples at about `rate` frames a second, one channel or
  // else two, with about `latency_us` buffered. With a non-empty `config` (ALSA configuration
  // text) the name is looked up in that text alone. False when there is no usable device.
  bool Open(const std::string& name, const std::string& config, unsigned rate, unsigned latency_us);
  [[nodiscard]] bool IsOpen() const { return pcm_ != nullptr; }
  // The rate and channels the device took, its buffer and period in frames.
  [[nodiscard]] unsigned Rate() const { return rate_; }
  [[nodiscard]] unsigned Channels() const { return channels_; }
  [[nodiscard]] std::int64_t BufferFrames() const { return buffer_; }
  [[nodiscard]] std::int64_t PeriodFrames() const { return period_; }

  // Makes the device ready for a new stream; false when it failed for good.
  bool Prepare();
  // The frames the device takes now, or kRetry, or kGone.
  std::int64_t Avail();
  // Writes `frames` interleaved frames; returns how many it took, or kRetry, or kGone.
  std::int64_t Write(const std::int16_t* samples, std::int64_t frames);
  // Drops what the device holds at once.
  void Drop();
  // Lets the device play out what it holds (or drops it when that fails).
  void Drain();
  void Close();

 private:
  // Handles a failed call; false when the device is gone for good (it is then closed).
  bool Recover(long err);

  const AlsaLibrary* lib_ = nullptr;  // loaded by the first Open
  _snd_pcm* pcm_ = nullptr;
  _snd_config* config_ = nullptr;
  unsigned rate_ = 0;
  unsigned channels_ = 1;
  std::int64_t buffer_ = 0;
  std::int64_t period_ = 0;
};

}  // namespace orandelum
