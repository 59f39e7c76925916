#include "support/system_calls.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/pty_terminal.hpp"

namespace orandelum::testing {

std::optional<int> CallsBeforeFirstByte(const std::string& program,
                                        const std::vector<std::string>& args) {
  using namespace std::chrono_literals;
  constexpr const char* kStrace = "/usr/bin/strace";
  if (access(kStrace, X_OK) != 0) return std::nullopt;
  const std::string trace = std::filesystem::temp_directory_path() /
                            ("orandelum-calls-" + std::to_string(getpid()) + ".trace");
  {
    PtyOptions o;
    o.program = kStrace;
    o.args = {"-o", trace, program};
    o.args.insert(o.args.end(), args.begin(), args.end());
    o.env = {"ALSA_CONFIG_PATH=/dev/null"};
    PtyTerminal t(o);
    t.WaitUntil([](const PtyTerminal& p) { return p.BytesReceived() > 0; });
    t.Pump(200ms);
    t.Send("x");
    t.Send("q");
    t.WaitExit(2s);
  }
  std::ifstream in(trace);
  std::string line;
  int calls = 0;
  std::optional<int> before_write;
  while (std::getline(in, line)) {
    // "name(arguments) = result"; signals ("--- SIG...") and the end ("+++ ...") are no calls.
    if (line.empty() || line[0] < 'a' || line[0] > 'z') continue;
    if (line.starts_with("write(")) {
      before_write = calls;
      break;
    }
    ++calls;
  }
  std::filesystem::remove(trace);
  return before_write;
}

void PrintCallsAgainstFloor(const std::string& program, const std::string& floor) {
  const auto ours = CallsBeforeFirstByte(program);
  const auto floors = CallsBeforeFirstByte(floor, {"clock"});
  if (!ours || !floors) {
    std::printf("\nsystem calls before the first byte: not measured (needs strace)\n");
    return;
  }
  std::printf(
      "\nsystem calls before the first byte: orandelum %d, floor %d: %.2fx (target <= 2x: %s)\n",
      *ours, *floors, static_cast<double>(*ours) / *floors,
      *ours <= 2 * *floors ? "met" : "not met");
}

}  // namespace orandelum::testing
