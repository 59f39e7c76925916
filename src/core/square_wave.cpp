#include "core/square_wave.hpp"

#include <cmath>
#include <numbers>
#include <numeric>

namespace orandelum {

std::vector<float> SineTable(unsigned rate) {
  std::vector<float> sine(rate);
  for (unsigned k = 0; k < rate; ++k) {
    sine[k] = static_cast<float>(std::sin(2.0 * std::numbers::pi * k / rate));
  }
  return sine;
}

SquareWave::SquareWave(int frequency, unsigned rate, const std::vector<float>& sine)
    : frequency_(frequency > 0 ? static_cast<std::uint64_t>(frequency) : 0),
      rate_(rate),
      sine_(sine) {
  // No frequency at all is silence, as is one at or above half the rate.
  const std::uint64_t half = frequency_ == 0 ? 0 : rate / 2;
  for (std::uint64_t m = 1; m * frequency_ < half; m += 2) {
    weights_.push_back(static_cast<float>(4.0 / std::numbers::pi / static_cast<double>(m) *
                                          kSquareWaveAmplitude * 32767.0));
  }
  const auto period = rate / std::gcd(static_cast<std::uint64_t>(rate), frequency_);
  period_.resize(weights_.empty() ? 1 : period);
}

std::int16_t SquareWave::At(std::int64_t n) {
  const auto j = static_cast<std::size_t>(n) % period_.size();
  while (filled_ <= j) {
    period_[filled_] = Compute(filled_);
    ++filled_;
  }
  return period_[j];
}

std::int16_t SquareWave::Compute(std::size_t j) const {
  if (weights_.empty()) return 0;
  // The phase of sample j in steps of 1/rate of a turn; harmonic m stands at m times it.
  const std::uint64_t phase = (frequency_ * j) % rate_;
  const std::uint64_t step = (2 * phase) % rate_;
  std::uint64_t index = phase;
  float sum = 0.0F;
  for (const float w : weights_) {
    sum += w * sine_[index];
    index += step;
    if (index >= rate_) index -= rate_;
  }
  return static_cast<std::int16_t>(std::lround(sum));
}

}  // namespace orandelum
