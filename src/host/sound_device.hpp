#pragma once
// The computer's sound output (ALSA, so also PipeWire or PulseAudio on a desktop), behind the tone
// sink of the speaker.
//
// Nothing is loaded or opened until sound is first wanted (the sink's Prepare, or its first
// tone): then one worker thread loads alsa-lib (host/alsa_library), opens the device
// (host/alsa_pcm) and owns it with the tone timeline (core/tone_timeline) that the tones handed
// over are placed on; it keeps about 40 ms of the timeline's samples buffered, and drops the
// buffer at once on Stop. Without alsa-lib or a usable device the sink is silent. The end of the
// sink or of the process (std::exit) stops the worker, waiting for it only a short while: a
// worker held up inside the sound library is left to the end of the process.

#include <memory>
#include <string>

#include "console/speaker.hpp"

namespace orandelum {

// The sample rate asked of the device.
inline constexpr int kSoundSampleRate = 48000;

// The ALSA device `pcm_name` (the default device unless told), opened when first wanted. With a
// non-empty `config` (ALSA configuration text) the name is looked up in that text alone, not in
// the system's configuration.
std::unique_ptr<ToneSink> OpenSoundDevice(const std::string& pcm_name = "default",
                                          const std::string& config = "");

}  // namespace orandelum
