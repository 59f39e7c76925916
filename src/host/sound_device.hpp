#pragma once
// The computer's sound output (ALSA, so also PipeWire or PulseAudio on a desktop), behind the tone
// sink of the speaker.
//
// One worker thread owns the device (host/alsa_pcm), opened once at start, and the tone timeline
// (core/tone_timeline) that the tones handed over are placed on; it keeps about 40 ms of the
// timeline's samples buffered, and drops the buffer at once on Stop. Where there is no usable
// device the sink is silent. The worker is stopped and joined when the sink is destroyed and,
// should the process end by std::exit with the sink still alive, during the ending of the
// process.

#include <memory>
#include <string>

#include "console/speaker.hpp"

namespace orandelum {

// The sample rate asked of the device.
inline constexpr int kSoundSampleRate = 48000;

// Opens the default sound device.
std::unique_ptr<ToneSink> OpenSoundDevice();

// Opens the ALSA device `pcm_name`. With a non-empty `config` (ALSA configuration text) the name
// is looked up in that text alone, not in the system's configuration.
std::unique_ptr<ToneSink> OpenSoundDevice(const std::string& pcm_name, const std::string& config);

}  // namespace orandelum
