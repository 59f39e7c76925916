#include "host/steady_clock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "console/speaker.hpp"

namespace orandelum {
namespace {

using namespace std::chrono_literals;

TEST(SystemSteadyClock, SleepsUntilItsTimeOrUntilTheWakeDescriptorIsReadable) {
  int wake[2];
  ASSERT_EQ(pipe(wake), 0);
  SystemSteadyClock clock;
  clock.SetWakeDescriptor(wake[0]);

  // Nothing to read: the sleep lasts its whole time.
  const auto soon = clock.Now() + 30ms;
  clock.SleepUntil(soon);
  EXPECT_GE(clock.Now(), soon);

  // Something to read: an hour's sleep ends at once (a hang here fails the test by its timeout).
  ASSERT_EQ(write(wake[1], "x", 1), 1);
  const auto hour = clock.Now() + 1h;
  clock.SleepUntil(hour);
  EXPECT_LT(clock.Now(), hour);

  close(wake[0]);
  close(wake[1]);
}

}  // namespace
}  // namespace orandelum
