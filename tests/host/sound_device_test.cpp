#include "host/sound_device.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/steady_clock.hpp"
#include "support/sound_capture.hpp"

namespace orandelum {
namespace {

using namespace std::chrono_literals;
using testing::FileCaptureConfig;
using testing::FileSize;
using testing::PollUntil;
using testing::ReadSamples;
using testing::ZeroCrossingFrequency;

constexpr double kRate = kSoundSampleRate;
// Frames a tone may lose at its start: the moments between handing it over and the worker
// taking it, which a freshly opened device spends opening.
constexpr std::size_t kStartSlack = 480;

class SoundDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "orandelum-sound-XXXXXX");
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/capture.raw";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Prepares the device and lets its worker open the PCM before a tone is handed over, as the
  // tone screen does while the frequency is typed: a slow (sanitized, loaded) machine would
  // otherwise lose the start of the first tone, which the clock says has begun.
  std::unique_ptr<ToneSink> Open() {
    auto sink = OpenSoundDevice("default", FileCaptureConfig(path_));
    sink->Prepare();
    EXPECT_TRUE(PollUntil([&] { return FileSize(path_) >= 0; })) << "the device did not open";
    std::this_thread::sleep_for(100ms);
    return sink;
  }

  // Waits until the capture holds about `frames` frames, closes the device and returns it.
  std::vector<std::int16_t> Finish(std::unique_ptr<ToneSink>& sink, std::size_t frames) {
    EXPECT_TRUE(PollUntil([&] {
      return FileSize(path_) >= static_cast<long long>(2 * (frames - kStartSlack));
    })) << "the capture holds "
        << FileSize(path_) / 2 << " of " << frames << " frames";
    sink.reset();
    return ReadSamples(path_);
  }

  std::string dir_;
  std::string path_;
};

TEST_F(SoundDeviceTest, ToneHasItsFrequencyAndLength) {
  struct Case {
    int frequency;
    std::chrono::milliseconds duration;
  };
  for (const Case c : {Case{440, 250ms}, Case{37, 300ms}, Case{15000, 100ms}}) {
    SCOPED_TRACE(c.frequency);
    std::filesystem::remove(path_);
    auto sink = Open();
    sink->Start(c.frequency, c.duration, std::chrono::steady_clock::now());
    const auto frames = static_cast<std::size_t>(c.duration.count() * kRate / 1000);
    const auto s = Finish(sink, frames);
    EXPECT_LE(s.size(), frames);
    EXPECT_GE(s.size(), frames - kStartSlack);
    EXPECT_NEAR(ZeroCrossingFrequency(s, 0, s.size(), kRate), c.frequency, c.frequency * 0.005);
  }
}

// A naive square wave folds its harmonics above half the sample rate back into the band; this
// one has none there.
TEST_F(SoundDeviceTest, WaveIsBandLimited) {
  struct Case {
    int frequency;
    double harmonic;  // present, below half the rate
    double alias;     // where a harmonic above half the rate would fold to
  };
  for (const Case c : {Case{7000, 21000, 13000}, Case{15000, 0, 3000}}) {
    SCOPED_TRACE(c.frequency);
    std::filesystem::remove(path_);
    auto sink = Open();
    sink->Start(c.frequency, 150ms, std::chrono::steady_clock::now());
    const auto s = Finish(sink, 7200);
    ASSERT_GE(s.size(), 4800U);
    const double fundamental = testing::Amplitude(s, 0, 4800, c.frequency, kRate);
    EXPECT_GT(fundamental, 0.2);
    EXPECT_LT(testing::Amplitude(s, 0, 4800, c.alias, kRate), fundamental * 1e-3);
    if (c.harmonic > 0) {
      EXPECT_NEAR(testing::Amplitude(s, 0, 4800, c.harmonic, kRate), fundamental / 3, 0.01);
    }
  }
}

TEST_F(SoundDeviceTest, FrequencyAtOrAboveHalfTheRateOrNotPositiveIsSilenceOfItsLength) {
  for (const int frequency : {24000, 32767, 0, -440}) {
    SCOPED_TRACE(frequency);
    std::filesystem::remove(path_);
    auto sink = Open();
    sink->Start(frequency, 200ms, std::chrono::steady_clock::now());
    const auto s = Finish(sink, 9600);
    EXPECT_GE(s.size(), 9600 - kStartSlack);
    EXPECT_LE(s.size(), 9600U);
    EXPECT_EQ(testing::LongestZeroRun(s, 0, s.size()), s.size());
  }
}

TEST_F(SoundDeviceTest, SecondToneFollowsTheFirstWithoutAGap) {
  auto sink = Open();
  SystemSteadyClock clock;
  TimedSpeaker speaker(clock, *sink);
  const auto before = std::chrono::steady_clock::now();
  speaker.Tone(440, 18.2F / 5);  // 200 ms
  speaker.Tone(880, 18.2F / 5);  // waits for the first
  EXPECT_GE(std::chrono::steady_clock::now() - before, 199ms);
  const auto s = Finish(sink, 19200);
  ASSERT_GE(s.size(), 19200 - kStartSlack);
  EXPECT_LE(s.size(), 19200U);
  const std::size_t joint = s.size() - 9600;
  EXPECT_NEAR(ZeroCrossingFrequency(s, 0, joint, kRate), 440, 2.2);
  EXPECT_NEAR(ZeroCrossingFrequency(s, joint, s.size(), kRate), 880, 4.4);
  EXPECT_LT(testing::LongestZeroRun(s, 0, s.size()), 3U);
}

TEST_F(SoundDeviceTest, StopDropsTheToneAtOnce) {
  auto sink = Open();
  sink->Start(440, 60s, std::chrono::steady_clock::now());
  ASSERT_TRUE(PollUntil([&] { return FileSize(path_) > 0; }));
  sink->Stop();
  sink->Start(1000, 100ms, std::chrono::steady_clock::now());
  // Were the first tone not dropped, the second would come only after its minute.
  ASSERT_TRUE(PollUntil([&] {
    const auto s = ReadSamples(path_);
    return s.size() > 4800 &&
           std::abs(ZeroCrossingFrequency(s, s.size() - 4000, s.size(), kRate) - 1000) < 5;
  })) << FileSize(path_) / 2
      << " frames";
  sink.reset();
  EXPECT_LT(ReadSamples(path_).size(), 10 * kSoundSampleRate);
}

// Threads of this process.
std::size_t ThreadCount() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator("/proc/self/task")) {
    ++n;
  }
  return n;
}

TEST_F(SoundDeviceTest, NothingIsOpenedBeforeSoundIsWantedAndTheDeviceOpensInTheBackground) {
  const std::size_t threads = ThreadCount();
  auto sink = OpenSoundDevice("default", FileCaptureConfig(path_));
  std::this_thread::sleep_for(200ms);
  // The file plugin makes its file when the device opens.
  EXPECT_EQ(FileSize(path_), -1);
  EXPECT_EQ(ThreadCount(), threads);
  sink->Prepare();
  EXPECT_EQ(ThreadCount(), threads + 1);
  EXPECT_TRUE(PollUntil([&] { return FileSize(path_) >= 0; })) << "the device did not open";
  EXPECT_EQ(FileSize(path_), 0);  // nothing sounds
  sink->Prepare();                // once is enough
  EXPECT_EQ(ThreadCount(), threads + 1);
  sink.reset();
  EXPECT_EQ(ThreadCount(), threads);
}

TEST_F(SoundDeviceTest, SinkHeldUpInTheSoundLibraryIsNotWaitedForAndItsWorkerEndsLater) {
  // ALSA's file plugin on a FIFO that no one has opened: the worker blocks in the device's open.
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::size_t threads = ThreadCount();
  auto sink = OpenSoundDevice("default", FileCaptureConfig(fifo));
  sink->Start(440, 10s, std::chrono::steady_clock::now());
  std::this_thread::sleep_for(300ms);
  const auto before = std::chrono::steady_clock::now();
  sink->Stop();
  sink.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
  EXPECT_EQ(ThreadCount(), threads + 1);  // left behind, still blocked
  // Once the FIFO has a reader the worker comes out, sees that it is to end, and frees itself
  // (the sanitizers see to it that nothing leaks or is used after it is freed).
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(PollUntil([&] { return ThreadCount() == threads; }));
  ::close(reader);
}

TEST(SoundDevice, MissingDeviceIsSilentAndQuiet) {
  for (const char* config : {"pcm.other { type null }\n", "pcm.!default { type", ""}) {
    SCOPED_TRACE(config);
    ::testing::internal::CaptureStderr();
    {
      auto sink = OpenSoundDevice(config[0] == '\0' ? "no_such_device_here" : "default", config);
      sink->Start(440, 50ms, std::chrono::steady_clock::now());
      sink->Stop();
      sink->Start(440, 50ms, std::chrono::steady_clock::now());
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
}

}  // namespace
}  // namespace orandelum
