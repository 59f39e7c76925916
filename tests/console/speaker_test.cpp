#include "console/speaker.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace orandelum {
namespace {

using namespace std::chrono_literals;
using TimePoint = SteadyClock::TimePoint;

// Everything the speaker did, in order, on one time line.
struct Event {
  std::string what;  // "start", "cut" or "stop"
  int frequency = 0;
  std::chrono::nanoseconds duration{};
  TimePoint at{};

  friend bool operator==(const Event&, const Event&) = default;
  friend void PrintTo(const Event& e, std::ostream* os) {
    *os << e.what << " " << e.frequency << " Hz " << e.duration.count() << " ns at "
        << e.at.time_since_epoch().count();
  }
};

class FakeClock final : public SteadyClock {
 public:
  [[nodiscard]] TimePoint Now() const override { return now_; }
  void Advance(std::chrono::nanoseconds d) { now_ += d; }

 private:
  TimePoint now_ = TimePoint{} + 1000s;
};

class LoggingSink final : public ToneSink {
 public:
  explicit LoggingSink(std::vector<Event>& log) : log_(log) {}
  void Start(int frequency, std::chrono::nanoseconds duration, TimePoint at) override {
    log_.push_back({"start", frequency, duration, at});
  }
  void CutAt(TimePoint at) override { log_.push_back({"cut", 0, {}, at}); }
  void Stop() override { log_.push_back({"stop", 0, {}, {}}); }

 private:
  std::vector<Event>& log_;
};

class TimedSpeakerTest : public ::testing::Test {
 protected:
  std::vector<Event> log;
  FakeClock clock;
  LoggingSink sink{log};
  TimedSpeaker speaker{clock, sink};
  const TimePoint t0 = clock.Now();
};

TEST_F(TimedSpeakerTest, ToneStartsNowAndReturnsWhileItSounds) {
  speaker.Tone(440, 18.2F);
  EXPECT_EQ(log, (std::vector<Event>{{"start", 440, 1s, t0}}));
  EXPECT_EQ(speaker.UntilBegins(), 0ns);
}

TEST(TimedSpeaker, ToneSoundsForItsWholeLengthAndNoLonger) {
  // Whether the first tone still sounds shows in when a tone asked for next begins.
  struct Case {
    std::chrono::nanoseconds later;
    std::chrono::nanoseconds next_begins;  // after the first tone's beginning
  };
  for (const Case c : {Case{0ns, 1s}, Case{999ms, 1s}, Case{1s, 1s}, Case{1001ms, 1001ms}}) {
    std::vector<Event> log;
    FakeClock clock;
    LoggingSink sink{log};
    TimedSpeaker speaker{clock, sink};
    const TimePoint t0 = clock.Now();
    speaker.Tone(440, 18.2F);
    clock.Advance(c.later);
    speaker.Tone(880, 1.0F);
    EXPECT_EQ(log.back().at, t0 + c.next_begins) << c.later.count();
  }
}

TEST_F(TimedSpeakerTest, SecondToneIsHandedOverAtOnceToBeginAtTheEndOfTheFirst) {
  speaker.Tone(440, 18.2F);
  clock.Advance(300ms);
  speaker.Tone(880, 9.1F);
  // Handed over at once for the end of the first tone; the call does not wait for that moment,
  // it says how far off it is.
  EXPECT_EQ(log, (std::vector<Event>{{"start", 440, 1s, t0}, {"start", 880, 500ms, t0 + 1s}}));
  EXPECT_EQ(speaker.UntilBegins(), 700ms);
  clock.Advance(699ms);
  EXPECT_EQ(speaker.UntilBegins(), 1ms);
  clock.Advance(1ms);
  EXPECT_EQ(speaker.UntilBegins(), 0ns);
  log.clear();
  speaker.Tone(100, 18.2F);
  EXPECT_EQ(log, (std::vector<Event>{{"start", 100, 1s, t0 + 1500ms}}));
  EXPECT_EQ(speaker.UntilBegins(), 500ms);
}

TEST_F(TimedSpeakerTest, ToneAfterTheEarlierEndedStartsAtOnce) {
  speaker.Tone(440, 18.2F);
  clock.Advance(1500ms);
  speaker.Tone(880, 18.2F);
  EXPECT_EQ(log.back(), (Event{"start", 880, 1s, t0 + 1500ms}));
  EXPECT_EQ(log.size(), 2U);
  EXPECT_EQ(speaker.UntilBegins(), 0ns);
}

TEST_F(TimedSpeakerTest, WithdrawTakesBackOnlyAToneThatHasNotBegun) {
  speaker.Tone(440, 18.2F);
  clock.Advance(300ms);
  speaker.Tone(880, 18.2F);
  speaker.Withdraw();
  // What was to sound from the second tone's beginning is taken back; the first sounds on.
  EXPECT_EQ(log.back(), (Event{"cut", 0, {}, t0 + 1s}));
  EXPECT_EQ(speaker.UntilBegins(), 0ns);
  // The next tone follows the first, which sounds on, not the one taken back.
  speaker.Tone(660, 18.2F);
  EXPECT_EQ(log.back(), (Event{"start", 660, 1s, t0 + 1s}));
  // A tone that has begun is not taken back: nothing reaches the sink.
  clock.Advance(800ms);
  const std::size_t events = log.size();
  speaker.Withdraw();
  EXPECT_EQ(log.size(), events);
  speaker.Tone(220, 18.2F);
  EXPECT_EQ(log.back(), (Event{"start", 220, 1s, t0 + 2s}));
}

TEST_F(TimedSpeakerTest, DurationZeroAndSilenceStopAToneAtOnce) {
  for (const bool by_zero : {true, false}) {
    log.clear();
    const TimePoint now = clock.Now();
    speaker.Tone(440, 18.2F * 4);
    clock.Advance(100ms);
    if (by_zero) {
      speaker.Tone(440, 0.0F);
    } else {
      speaker.Silence();
    }
    EXPECT_EQ(speaker.UntilBegins(), 0ns) << by_zero;
    // The next tone does not wait for the silenced one.
    speaker.Tone(880, 18.2F);
    EXPECT_EQ(log,
              (std::vector<Event>{
                  {"start", 440, 4s, now}, {"stop", 0, {}, {}}, {"start", 880, 1s, now + 100ms}}))
        << by_zero;
    clock.Advance(2s);
  }
}

TEST(TicksToDuration, ConvertsClockTicksOfOneEighteenPointTwoSecond) {
  // A tick is 1/18.2 s, and a tone lasts at most 65535 ticks (3600.824 s); the counts are single
  // precision, so long ones come within a millisecond.
  struct Case {
    float ticks;
    double seconds;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {18.2F, 1.0},       {1.0F, 0.0549450549},  {9.1F, 0.5},           {36.4F, 2.0},
      {65520.0F, 3600.0}, {65535.0F, 3600.8242}, {70000.0F, 3600.8242}, {inf, 3600.8242},
      {0.0F, 0.0},        {-1.0F, 0.0},          {-inf, 0.0},           {std::nanf(""), 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(std::chrono::duration<double>(TicksToDuration(c.ticks)).count(), c.seconds, 1e-3)
        << c.ticks;
  }
  // Whole seconds of a few ticks are exact to the nanosecond.
  EXPECT_EQ(TicksToDuration(18.2F), 1s);
  EXPECT_NEAR(static_cast<double>(TicksToDuration(1.0F).count()), 54945055.0, 10.0);
  EXPECT_EQ(TicksToDuration(0.0F), 0ns);
}

}  // namespace
}  // namespace orandelum
