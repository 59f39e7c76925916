#include "console/terminal_backend.hpp"

namespace orandelum {

std::unique_ptr<ConsoleBackend> OpenTerminalBackend(Speaker& /*speaker*/, std::string& error) {
  error = "the terminal backend is not built yet";
  return nullptr;
}

}  // namespace orandelum
