#include "core/tone_timeline.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace orandelum {
namespace {

using namespace std::chrono_literals;
using TimePoint = ToneTimeline::TimePoint;

constexpr unsigned kRate = 48000;

// Sample n of a square wave of `frequency` written out as its series: 4/pi times the sum of
// sin(2 pi m f n / rate) / m over the odd m whose harmonic lies below half the rate, at three
// tenths of full scale.
double SeriesSample(int frequency, std::int64_t n) {
  if (frequency <= 0) return 0.0;
  double sum = 0.0;
  for (int m = 1; static_cast<double>(m) * frequency < kRate / 2.0; m += 2) {
    const double turns = static_cast<double>(m) * frequency * static_cast<double>(n) / kRate;
    sum += std::sin(2.0 * std::numbers::pi * (turns - std::floor(turns))) / m;
  }
  return 4.0 / std::numbers::pi * sum * 0.3 * 32767.0;
}

// A timeline on a clock of the test's own: nothing sleeps; every call says when it is made.
class ToneTimelineTest : public ::testing::Test {
 protected:
  // Takes every frame placed, as a device would, and returns them (one channel).
  std::vector<std::int16_t> TakeAll() {
    std::vector<std::int16_t> all;
    const TimePoint far = t0 + 10000s;
    while (timeline.Unwritten()) {
      std::vector<std::int16_t> chunk(
          static_cast<std::size_t>(std::min<std::int64_t>(timeline.Due(far, 0), 1000)));
      timeline.Render(chunk, 1);
      timeline.Advance(static_cast<std::int64_t>(chunk.size()));
      all.insert(all.end(), chunk.begin(), chunk.end());
    }
    return all;
  }

  // Checks that s[from, from + count) is tone `frequency` from its sample `first` on.
  static void ExpectTone(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count,
                         int frequency, std::int64_t first = 0) {
    ASSERT_LE(from + count, s.size());
    for (std::size_t i = 0; i < count; ++i) {
      const auto n = first + static_cast<std::int64_t>(i);
      ASSERT_NEAR(s[from + i], SeriesSample(frequency, n), 1.0)
          << frequency << " Hz, sample " << n << " at frame " << from + i;
    }
  }

  ToneTimeline timeline{kRate};
  const TimePoint t0 = TimePoint{} + 1000s;
};

TEST_F(ToneTimelineTest, ToneLastsItsFramesAndIsTheBandLimitedSquareWave) {
  timeline.Add(440, 250ms, t0, t0);
  EXPECT_TRUE(timeline.Running());
  EXPECT_EQ(timeline.End(), t0 + 250ms);
  const auto s = TakeAll();
  ASSERT_EQ(s.size(), 12000U);
  ExpectTone(s, 0, s.size(), 440);
}

TEST_F(ToneTimelineTest, PositionIsTheFramesSinceTheStreamBegan) {
  timeline.Add(440, 10s, t0, t0);
  struct Case {
    std::chrono::nanoseconds after;
    std::int64_t frame;
  };
  // One frame lasts 20833.3 ns.
  const Case cases[] = {{-1s, 0},  {0ns, 0},    {20833ns, 0},    {20834ns, 1},
                        {1ms, 48}, {1s, 48000}, {2500ms, 120000}};
  for (const Case& c : cases) EXPECT_EQ(timeline.PositionAt(t0 + c.after), c.frame) << c.after;
}

TEST_F(ToneTimelineTest, DueKeepsTheDeviceAheadOfTheClockButNotBeyondTheLastTone) {
  timeline.Add(440, 100ms, t0, t0);  // 4800 frames
  EXPECT_EQ(timeline.Due(t0, 1920), 1920);
  std::vector<std::int16_t> chunk(1920);
  timeline.Render(chunk, 1);
  timeline.Advance(1000);  // the device took only part of it
  EXPECT_EQ(timeline.Due(t0, 1920), 920);
  EXPECT_EQ(timeline.Due(t0 + 10ms, 1920), 1400);  // 480 more frames are due
  EXPECT_EQ(timeline.Due(t0 + 90ms, 1920), 3800);  // up to the end of the tone, no further
  EXPECT_EQ(timeline.Due(t0 + 5s, 1920), 3800);
}

TEST_F(ToneTimelineTest, RenderWritesEachSampleOnEveryChannel) {
  timeline.Add(1000, 10ms, t0, t0);
  std::vector<std::int16_t> stereo(200);
  timeline.Render(stereo, 2);
  for (std::size_t f = 0; f < 100; ++f) {
    EXPECT_EQ(stereo[2 * f], stereo[2 * f + 1]) << f;
    EXPECT_NEAR(stereo[2 * f], SeriesSample(1000, static_cast<std::int64_t>(f)), 1.0) << f;
  }
}

// Tones placed by when they are to begin and when they are handed over; the stream they make,
// stretch by stretch, and when the last one ends.
TEST_F(ToneTimelineTest, TonesArePlacedByTheirTimes) {
  struct Tone {
    int frequency;
    std::chrono::microseconds duration;
    std::chrono::microseconds at;      // after t0
    std::chrono::microseconds handed;  // after t0
  };
  struct Stretch {
    std::size_t frames;
    int frequency;           // 0: silence
    std::int64_t first = 0;  // the tone's first sample in it
  };
  struct Case {
    const char* what;
    std::vector<Tone> tones;
    std::chrono::microseconds end;
    std::vector<Stretch> stream;
  };
  const Case cases[] = {
      {"a tone handed over for the end of the one before, while it sounds, is joined to it",
       {{440, 200ms, 0ms, 0ms}, {880, 100ms, 200ms, 50ms}},
       300ms,
       {{9600, 440}, {4800, 880}}},
      {"also when taken a little late, the stream still running",
       {{440, 200ms, 0ms, 0ms}, {880, 100ms, 200ms, 230ms}},
       300ms,
       {{9600, 440}, {4800, 880}}},
      {"tones whose lengths are no whole number of frames are joined without a gap",
       {{440, 100015us, 0us, 0us}, {880, 100015us, 100015us, 0us}, {660, 100015us, 200030us, 0us}},
       300045us,
       {{4800, 440}, {4800, 880}, {4800, 660}}},
      {"three tones in a row end at the sum of their lengths",
       {{440, 100ms, 0ms, 0ms}, {0, 50ms, 100ms, 10ms}, {660, 100ms, 150ms, 20ms}},
       250ms,
       {{4800, 440}, {2400, 0}, {4800, 660}}},
      {"a tone for a later moment begins then, after silence",
       {{440, 100ms, 0ms, 0ms}, {880, 100ms, 150ms, 120ms}},
       250ms,
       {{4800, 440}, {2400, 0}, {4800, 880}}},
      {"a first tone for a later moment begins then, with all its frames",
       {{440, 100ms, 50ms, 0ms}},
       150ms,
       {{2400, 0}, {4800, 440}}},
      {"a tone taken late loses what is past and ends with its time",
       {{440, 100ms, 0ms, 30ms}},
       100ms,
       {{4800 - 1440, 440, 1440}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    timeline = ToneTimeline(kRate);
    for (const Tone& t : c.tones) timeline.Add(t.frequency, t.duration, t0 + t.at, t0 + t.handed);
    EXPECT_EQ(timeline.End(), t0 + c.end);
    const auto s = TakeAll();
    std::size_t from = 0;
    for (const Stretch& stretch : c.stream) {
      ExpectTone(s, from, stretch.frames, stretch.frequency, stretch.first);
      from += stretch.frames;
    }
    EXPECT_EQ(s.size(), from);
  }
}

TEST_F(ToneTimelineTest, TheStreamBeginsWhenItsFirstToneIsHandedOver) {
  // Due at t0 and handed over 30 ms later: the stream's first frame is due then.
  timeline.Add(440, 100ms, t0, t0 + 30ms);
  EXPECT_EQ(timeline.PositionAt(t0 + 30ms), 0);
  // Handed over 50 ms before its moment: the silence before it is due as the clock passes.
  timeline = ToneTimeline(kRate);
  timeline.Add(440, 100ms, t0 + 50ms, t0);
  EXPECT_EQ(timeline.Due(t0 + 10ms, 0), 480);
}

TEST_F(ToneTimelineTest, ToneWhollyPastStartsNothing) {
  timeline.Add(440, 100ms, t0, t0 + 100ms);
  EXPECT_FALSE(timeline.Running());
  EXPECT_FALSE(timeline.Unwritten());
}

TEST_F(ToneTimelineTest, FrequencyNotPositiveOrFromHalfTheRateIsSilenceOfItsLength) {
  for (const int frequency : {0, -440, 24000, 24001, 32767}) {
    SCOPED_TRACE(frequency);
    timeline.Drop();
    timeline.Add(frequency, 200ms, t0, t0);
    const auto s = TakeAll();
    ASSERT_EQ(s.size(), 9600U);
    EXPECT_EQ(std::count(s.begin(), s.end(), 0), 9600);
  }
  // Just below half the rate the fundamental alone remains: a sine.
  timeline.Drop();
  timeline.Add(23999, 10ms, t0, t0);
  const auto s = TakeAll();
  ASSERT_EQ(s.size(), 480U);
  EXPECT_NE(std::count(s.begin(), s.end(), 0), 480);
  ExpectTone(s, 0, s.size(), 23999);
}

TEST_F(ToneTimelineTest, DropForgetsEveryToneAndTheNextStartsAFreshStream) {
  timeline.Add(440, 60s, t0, t0);
  timeline.Add(880, 60s, t0 + 60s, t0);
  std::vector<std::int16_t> chunk(4800);
  timeline.Render(chunk, 1);
  timeline.Advance(4800);
  timeline.Drop();
  EXPECT_FALSE(timeline.Running());
  EXPECT_FALSE(timeline.Unwritten());
  EXPECT_EQ(timeline.Due(t0 + 1s, 1920), 0);
  // The next tone is not joined to the dropped ones: it begins now, from its first sample.
  timeline.Add(1000, 100ms, t0 + 1s, t0 + 1s);
  EXPECT_EQ(timeline.PositionAt(t0 + 1s), 0);
  EXPECT_EQ(timeline.End(), t0 + 1100ms);
  const auto s = TakeAll();
  ASSERT_EQ(s.size(), 4800U);
  ExpectTone(s, 0, s.size(), 1000);
}

TEST_F(ToneTimelineTest, CutTakesBackWhatComesFromItsMomentAndKeepsWhatIsBefore) {
  struct Case {
    const char* what;
    std::chrono::milliseconds second;  // the second tone's moment, after t0
    std::chrono::milliseconds cut;     // after t0
    std::int64_t taken;                // frames the device had taken before the cut
    std::size_t frames;                // the stream's frames in the end, all of them 440 Hz
  };
  // A second tone joined to the first, taken back at its beginning, before or after some of the
  // first was taken; one after a silence, taken back with the silence; a cut inside the first
  // tone, and one behind frames already taken, which stay.
  const Case cases[] = {
      {"joined", 200ms, 200ms, 0, 9600},
      {"joined, part taken", 200ms, 200ms, 3000, 9600},
      {"after a silence", 250ms, 200ms, 0, 9600},
      {"inside the first", 200ms, 100ms, 0, 4800},
      {"behind the frames taken", 200ms, 50ms, 4000, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    timeline.Drop();
    timeline.Add(440, 200ms, t0, t0);
    timeline.Add(880, 100ms, t0 + c.second, t0);
    std::vector<std::int16_t> taken(static_cast<std::size_t>(c.taken));
    timeline.Render(taken, 1);
    timeline.Advance(c.taken);
    timeline.CutAt(t0 + c.cut);
    EXPECT_EQ(timeline.End(), t0 + c.cut);
    auto s = TakeAll();
    s.insert(s.begin(), taken.begin(), taken.end());
    ASSERT_EQ(s.size(), c.frames);
    ExpectTone(s, 0, s.size(), 440);
  }
  // A cut beyond the last tone changes nothing.
  timeline.Drop();
  timeline.Add(440, 100ms, t0, t0);
  timeline.CutAt(t0 + 1s);
  EXPECT_EQ(timeline.End(), t0 + 100ms);
  EXPECT_EQ(TakeAll().size(), 4800U);
}

TEST(FramesIn, CountsWholeFramesOfADuration) {
  EXPECT_EQ(FramesIn(1s, kRate), 48000);
  EXPECT_EQ(FramesIn(3600s, kRate), 172800000);
  EXPECT_EQ(FramesIn(20833ns, kRate), 0);
  EXPECT_EQ(FramesIn(20834ns, kRate), 1);
  EXPECT_EQ(FramesIn(1500ms, 44100), 66150);
  EXPECT_EQ(FramesIn(0ns, kRate), 0);
}

}  // namespace
}  // namespace orandelum
