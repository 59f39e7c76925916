#include "console/sound_device.hpp"

namespace orandelum {

std::unique_ptr<ToneSink> OpenSoundDevice() { return std::make_unique<NullToneSink>(); }

}  // namespace orandelum
