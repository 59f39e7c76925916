#pragma once
// The computer's sound output, behind the tone sink of the speaker.

#include <memory>

#include "console/speaker.hpp"

namespace orandelum {

// Opens the default sound device. Where there is none the sink is silent; nothing is ever
// printed.
std::unique_ptr<ToneSink> OpenSoundDevice();

}  // namespace orandelum
