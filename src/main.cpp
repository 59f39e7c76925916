// Orandelum: a full-screen reference for Orthodox believers in an 80 x 25 text terminal.

#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "console/sound_device.hpp"
#include "console/speaker.hpp"
#include "console/terminal_backend.hpp"
#include "screen_loop.hpp"

int main() {
  using namespace orandelum;
  std::string error;
  SystemSteadyClock clock;
  const auto sound = OpenSoundDevice();
  TimedSpeaker speaker(clock, *sound);
  const auto terminal = OpenTerminalBackend(speaker, error);
  if (!terminal) {
    std::fprintf(stderr, "orandelum: %s\n", error.c_str());
    return 1;
  }
  Console console(*terminal);
  RunScreens(console, kFirstScreen);
}
