// Orandelum: a full-screen reference for Orthodox believers in an 80 x 25 text terminal.

#include <string>

#include "console/console.hpp"
#include "console/speaker.hpp"
#include "host/sound_device.hpp"
#include "host/startup.hpp"
#include "host/steady_clock.hpp"
#include "host/terminal_backend.hpp"
#include "screen_loop.hpp"

int main() {
  using namespace orandelum;
  std::string error;
  if (!PrepareTerminal(error)) {
    ReportStartupError(error);
    return 1;
  }
  SystemSteadyClock clock;
  const auto sound = OpenSoundDevice();
  TimedSpeaker speaker(clock, *sound);
  const auto terminal = OpenTerminalBackend(speaker, error);
  if (!terminal) {
    ReportStartupError(error);
    return 1;
  }
  clock.SetWakeDescriptor(TerminalWakeDescriptor());
  Console console(*terminal);
  RunScreens(console, kFirstScreen);
}
