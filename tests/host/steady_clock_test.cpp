#include "host/steady_clock.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "console/speaker.hpp"

namespace orandelum {
namespace {

using namespace std::chrono_literals;

std::atomic<bool> g_end_wanted{false};

bool EndWanted() {
  return g_end_wanted.load();
}

class SystemSteadyClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe2(wake_, O_NONBLOCK | O_CLOEXEC), 0);
    g_end_wanted = false;
    clock_.SetWake(wake_[0], &EndWanted);
  }
  void TearDown() override {
    close(wake_[0]);
    close(wake_[1]);
  }
  void Wake() const { ASSERT_EQ(write(wake_[1], "x", 1), 1); }

  int wake_[2] = {-1, -1};
  SystemSteadyClock clock_;
};

TEST_F(SystemSteadyClockTest, SleepLastsItsWholeTimeWhenNothingWantsTheEnd) {
  const auto soon = clock_.Now() + 30ms;
  clock_.SleepUntil(soon);
  EXPECT_GE(clock_.Now(), soon);
}

TEST_F(SystemSteadyClockTest, SignalThatDoesNotEndTheProgramLeavesTheSleepAsItIs) {
  // A resize wakes the pipe, perhaps more than once, but the sleep goes on to its time.
  const auto until = clock_.Now() + 300ms;
  std::thread waker([&] {
    for (int i = 0; i < 3; ++i) {
      std::this_thread::sleep_for(20ms);
      Wake();
    }
  });
  Wake();
  clock_.SleepUntil(until);
  EXPECT_GE(clock_.Now(), until);
  waker.join();
}

TEST_F(SystemSteadyClockTest, SignalThatEndsTheProgramCutsAnHourShort) {
  // Arrived before the sleep, or during it (a hang here fails the test by its timeout).
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before);
    g_end_wanted = false;
    std::thread ender;
    if (before) {
      g_end_wanted = true;
      Wake();
    } else {
      ender = std::thread([&] {
        std::this_thread::sleep_for(50ms);
        g_end_wanted = true;
        Wake();
      });
    }
    const auto hour = clock_.Now() + 1h;
    clock_.SleepUntil(hour);
    EXPECT_LT(clock_.Now(), hour);
    if (ender.joinable()) ender.join();
  }
}

}  // namespace
}  // namespace orandelum
