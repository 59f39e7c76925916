#include "support/in_memory_screens.hpp"

#include "screens/screen_loop.hpp"
#include "support/memory_backend.hpp"
#include "support/screen_name_printer.hpp"

namespace orandelum::testing {

ScreenModel ScreensAfter(ScreenName first, const std::vector<std::uint8_t>& keys) {
  MemoryBackend backend;
  Console console(backend);
  console.SetColor(8, 7);
  console.ClearScreen();
  for (const std::uint8_t k : keys) backend.PushChar(k);
  ScreenName screen = first;
  try {
    for (;;) screen = ShowScreen(console, screen);
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnded&) {
  }
  return console.Model();
}

}  // namespace orandelum::testing
