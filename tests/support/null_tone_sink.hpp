#pragma once
// A sound device that sounds nothing, for a speaker whose timing alone matters.

#include <chrono>

#include "console/speaker.hpp"

namespace orandelum {

class NullToneSink final : public ToneSink {
 public:
  void Start(int /*frequency*/, std::chrono::nanoseconds /*duration*/,
             SteadyClock::TimePoint /*at*/) override {}
  void CutAt(SteadyClock::TimePoint /*at*/) override {}
  void Stop() override {}
};

}  // namespace orandelum
