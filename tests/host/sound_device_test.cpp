#include "host/sound_device.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/tone_timeline.hpp"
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
using Clock = std::chrono::steady_clock;

// How far ahead of the clock a test hands a tone over: time enough for the worker to take it
// even when a loaded machine schedules it late. The stream then begins with silence up to the
// tone's moment, and the tone follows with all its frames.
constexpr auto kLead = 300ms;
constexpr std::size_t kLeadFrames = kSoundSampleRate * 3 / 10;

std::size_t Frames(std::chrono::milliseconds d) {
  return static_cast<std::size_t>(d.count()) * kSoundSampleRate / 1000;
}

// Where the sound in a capture begins: its first sample that is not 0, s.size() if there is
// none. A wave may begin with a 0, so this may lie a frame or two after the tone's first frame.
std::size_t FirstSound(const std::vector<std::int16_t>& s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == 0) ++i;
  return i;
}

// A clock `kLead` ahead of the system's, so that a speaker hands its tones over ahead of time.
class LeadingClock final : public SteadyClock {
 public:
  [[nodiscard]] TimePoint Now() const override { return system_.Now() + kLead; }

 private:
  SystemSteadyClock system_;
};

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
  // tone screen does while the frequency is typed.
  std::unique_ptr<ToneSink> Open() {
    auto sink = OpenSoundDevice("default", FileCaptureConfig(path_));
    sink->Prepare();
    EXPECT_TRUE(PollUntil([&] { return FileSize(path_) >= 0; })) << "the device did not open";
    return sink;
  }

  // Waits until the time of a stream that ends at `end` is up and the capture holds at least
  // `frames` frames from `from(samples)` on, closes the device and returns the capture.
  std::vector<std::int16_t> Finish(
      std::unique_ptr<ToneSink>& sink, Clock::time_point end, std::size_t frames,
      const std::function<std::size_t(const std::vector<std::int16_t>&)>& from) {
    std::this_thread::sleep_until(end);
    std::vector<std::int16_t> s;
    EXPECT_TRUE(PollUntil([&] {
      s = ReadSamples(path_);
      return s.size() >= from(s) + frames;
    })) << "the capture holds "
        << s.size() << " frames, " << s.size() - std::min(s.size(), from(s))
        << " of them counted, of " << frames;
    sink.reset();
    return ReadSamples(path_);
  }

  // Finish for a tone of `frames` frames that ends at `end`: the frames from its first sound on.
  std::vector<std::int16_t> FinishTone(std::unique_ptr<ToneSink>& sink, Clock::time_point end,
                                       std::size_t frames) {
    return Finish(sink, end, frames - 2, FirstSound);
  }

  std::string dir_;
  std::string path_;
};

// Checks that the capture `s` is silence up to the moment a tone was handed over for, then a
// sound of `frames` frames.
void ExpectSilenceThenSound(const std::vector<std::int16_t>& s, std::size_t frames) {
  const std::size_t first = FirstSound(s);
  EXPECT_LE(first, kLeadFrames + 2) << "the tone came late";
  EXPECT_GE(s.size() - first, frames - 2);
  EXPECT_LE(s.size() - first, frames);
}

TEST_F(SoundDeviceTest, ToneHasItsFrequencyAndLength) {
  struct Case {
    int frequency;
    std::chrono::milliseconds duration;
  };
  for (const Case c : {Case{440, 250ms}, Case{37, 300ms}, Case{15000, 100ms}}) {
    SCOPED_TRACE(c.frequency);
    std::filesystem::remove(path_);
    auto sink = Open();
    const auto at = Clock::now() + kLead;
    sink->Start(c.frequency, c.duration, at);
    const std::size_t frames = Frames(c.duration);
    const auto s = FinishTone(sink, at + c.duration, frames);
    ExpectSilenceThenSound(s, frames);
    EXPECT_NEAR(ZeroCrossingFrequency(s, FirstSound(s), s.size(), kRate), c.frequency,
                c.frequency * 0.005);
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
    const auto at = Clock::now() + kLead;
    sink->Start(c.frequency, 150ms, at);
    const auto s = FinishTone(sink, at + 150ms, 7200);
    ExpectSilenceThenSound(s, 7200);
    const std::size_t from = FirstSound(s);
    const std::size_t to = from + 4800;
    ASSERT_LE(to, s.size());
    const double fundamental = testing::Amplitude(s, from, to, c.frequency, kRate);
    EXPECT_GT(fundamental, 0.2);
    EXPECT_LT(testing::Amplitude(s, from, to, c.alias, kRate), fundamental * 1e-3);
    if (c.harmonic > 0) {
      EXPECT_NEAR(testing::Amplitude(s, from, to, c.harmonic, kRate), fundamental / 3, 0.01);
    }
  }
}

TEST_F(SoundDeviceTest, FrequencyAtOrAboveHalfTheRateOrNotPositiveIsSilenceOfItsLength) {
  for (const int frequency : {24000, 32767, 0, -440}) {
    SCOPED_TRACE(frequency);
    std::filesystem::remove(path_);
    auto sink = Open();
    const auto at = Clock::now() + kLead;
    sink->Start(frequency, 200ms, at);
    const auto s = Finish(sink, at + 200ms, 9600, [](const auto&) { return std::size_t{0}; });
    // The silence up to the tone's moment, then the tone's own.
    EXPECT_GE(s.size(), 9600U);
    EXPECT_LE(s.size(), kLeadFrames + 9600);
    EXPECT_EQ(testing::LongestZeroRun(s, 0, s.size()), s.size());
  }
}

TEST_F(SoundDeviceTest, SecondToneFollowsTheFirstWithoutAGap) {
  auto sink = Open();
  LeadingClock clock;
  TimedSpeaker speaker(clock, *sink);
  const auto before = Clock::now();
  speaker.Tone(440, 18.2F / 5);  // 200 ms
  speaker.Tone(880, 18.2F / 5);  // handed over at once, to begin at the end of the first
  EXPECT_GT(speaker.UntilBegins(), 0ns);
  // Each tone's frames, as the speaker's length in ticks gives them (a frame short of 9600).
  const auto each =
      static_cast<std::size_t>(FramesIn(TicksToDuration(18.2F / 5), kSoundSampleRate));
  const auto s = FinishTone(sink, before + kLead + 400ms, 2 * each);
  ExpectSilenceThenSound(s, 2 * each);
  const std::size_t joint = s.size() - each;
  EXPECT_NEAR(ZeroCrossingFrequency(s, FirstSound(s), joint, kRate), 440, 2.2);
  EXPECT_NEAR(ZeroCrossingFrequency(s, joint, s.size(), kRate), 880, 4.4);
  EXPECT_LT(testing::LongestZeroRun(s, FirstSound(s), s.size()), 3U);
}

TEST_F(SoundDeviceTest, CutTakesBackTheToneThatHasNotBegunAndKeepsTheOneBefore) {
  auto sink = Open();
  const auto at = Clock::now() + kLead;
  sink->Start(440, 200ms, at);
  sink->Start(880, 200ms, at + 200ms);
  sink->CutAt(at + 200ms);
  const auto s = FinishTone(sink, at + 400ms, 9600);
  // The first tone whole, and nothing of the second.
  ExpectSilenceThenSound(s, 9600);
  EXPECT_NEAR(ZeroCrossingFrequency(s, FirstSound(s), s.size(), kRate), 440, 2.2);
}

TEST_F(SoundDeviceTest, StopDropsTheToneAtOnce) {
  auto sink = Open();
  sink->Start(440, 60s, Clock::now());
  ASSERT_TRUE(PollUntil([&] { return FileSize(path_) > 0; }));
  sink->Stop();
  sink->Start(1000, 100ms, Clock::now() + kLead);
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
  // The end of the sink stops its worker; on a loaded machine the thread may end only after the
  // short while that the end waits for it.
  EXPECT_TRUE(PollUntil([&] { return ThreadCount() == threads; })) << ThreadCount() << " threads";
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
