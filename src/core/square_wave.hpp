#pragma once
// A band-limited square wave: a whole frequency sampled at a whole rate, built from its odd
// harmonics below half the rate, so a frequency at or above half the rate (or one that is not
// positive) is silence.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orandelum {

// Peak of the wave as a share of full scale; the overshoot at the edges stays below full scale.
inline constexpr double kSquareWaveAmplitude = 0.3;

// One turn of a sine, `rate` samples of it, which every wave of that rate reads.
std::vector<float> SineTable(unsigned rate);

class SquareWave {
 public:
  // `sine` is SineTable(rate) and outlives the wave.
  SquareWave(int frequency, unsigned rate, const std::vector<float>& sine);

  // Sample `n` of the tone, counted from its start. The samples repeat after
  // rate / gcd(frequency, rate) of them; that period is computed once, the first time through,
  // and read from then on.
  std::int16_t At(std::int64_t n);

 private:
  [[nodiscard]] std::int16_t Compute(std::size_t j) const;

  std::uint64_t frequency_;
  std::uint64_t rate_;
  const std::vector<float>& sine_;
  std::vector<float> weights_;  // of harmonics 1, 3, 5, ...
  std::vector<std::int16_t> period_;
  std::size_t filled_ = 0;
};

}  // namespace orandelum
