// Asks for one line on the real terminal and shows what came back: the bytes of the returned text
// as hexadecimal on the next row. Used by the end-to-end test of line input.

#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "console/line_input.hpp"
#include "console/speaker.hpp"
#include "core/cp866.hpp"
#include "host/host_charset.hpp"
#include "host/startup.hpp"
#include "host/steady_clock.hpp"
#include "host/terminal_backend.hpp"
#include "support/null_tone_sink.hpp"

int main() {
  using namespace orandelum;
  using namespace orandelum::literals;
  SystemSteadyClock clock;
  NullToneSink sink;
  TimedSpeaker speaker(clock, sink);
  std::string error;
  if (!PrepareTerminal(error)) {
    std::fprintf(stderr, "line_input_probe: %s\n", error.c_str());
    return 1;
  }
  const auto backend =
      OpenTerminalBackend(speaker, ReadHostCharset(), PaletteChoice::kExact, error);
  if (!backend) {
    std::fprintf(stderr, "line_input_probe: %s\n", error.c_str());
    return 1;
  }
  Console console(*backend);
  console.SetColor(8, 7);
  console.ClearScreen();
  console.Locate(5, 1);
  const std::string text = InputLine(console, " Введите "_cp);
  std::string hex;
  for (const char c : text) {
    char byte[4];
    std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned char>(c));
    hex += byte;
  }
  hex += "end";
  console.PrintText(hex, false);
  console.ReadKey();
  console.Terminate();
}
