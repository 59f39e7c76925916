#pragma once
// Reading what the sound device writes through ALSA's file plugin: a configuration whose device
// writes raw samples to a file, waiting for the file, and measuring the samples.

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace orandelum::testing {

// An ALSA configuration whose device `name` writes its samples (16-bit, native byte order, as
// the program sends them) raw to `path` over a device that takes them as fast as they come.
inline std::string FileCaptureConfig(const std::string& path, const std::string& name = "default") {
  return "pcm.!" + name + " {\n  type file\n  slave.pcm { type null }\n  file \"" + path +
         "\"\n  format \"raw\"\n}\n";
}

inline long long FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_size);
}

inline std::vector<std::int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto lo = static_cast<std::uint8_t>(bytes[2 * i]);
    const auto hi = static_cast<std::uint8_t>(bytes[2 * i + 1]);
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
  }
  return samples;
}

// Polls until `done` holds, for at most `timeout`.
inline bool PollUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The frequency of a wave by its rising zero crossings: the crossings from the first to the last,
// placed between samples by linear interpolation. 0 with fewer than two crossings.
inline double ZeroCrossingFrequency(const std::vector<std::int16_t>& s, std::size_t from,
                                    std::size_t to, double rate) {
  double first = -1;
  double last = -1;
  int count = 0;
  for (std::size_t i = from + 1; i < to && i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      const double t = static_cast<double>(i - 1) +
                       static_cast<double>(-s[i - 1]) / static_cast<double>(s[i] - s[i - 1]);
      if (count == 0) first = t;
      last = t;
      ++count;
    }
  }
  if (count < 2) return 0.0;
  return (count - 1) * rate / (last - first);
}

// The amplitude of the component at `frequency` (Goertzel), relative to full scale.
inline double Amplitude(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to,
                        double frequency, double rate) {
  const double w = 2.0 * std::numbers::pi * frequency / rate;
  const double k = 2.0 * std::cos(w);
  double s1 = 0;
  double s2 = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) {
    const double v = s[i] / 32768.0 + k * s1 - s2;
    s2 = s1;
    s1 = v;
  }
  const double re = s1 - s2 * std::cos(w);
  const double im = s2 * std::sin(w);
  return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(to - from);
}

// The longest run of samples that are exactly 0.
inline std::size_t LongestZeroRun(const std::vector<std::int16_t>& s, std::size_t from,
                                  std::size_t to) {
  std::size_t best = 0;
  std::size_t run = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) {
    run = s[i] == 0 ? run + 1 : 0;
    if (run > best) best = run;
  }
  return best;
}

}  // namespace orandelum::testing
