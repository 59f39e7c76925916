// Fuzz target: reading a compiled terminfo entry from any bytes (TERMINFO may name any folder).
//
// Checks: no crash, no read outside the bytes and no undefined behaviour; what is read is either
// nothing or an entry whose strings lie inside the bytes, and whose capabilities are sound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/terminfo_entry.hpp"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orandelum;
  const std::span<const std::uint8_t> bytes(data, size);
  const auto entry = TerminfoEntry::Parse(bytes);
  if (!entry) return 0;
  const auto* begin = reinterpret_cast<const char*>(data);
  const auto inside = [&](std::optional<std::string_view> s) {
    if (!s) return;
    Check(s->data() >= begin && s->data() + s->size() < begin + size);
    Check(s->data()[s->size()] == '\0');
  };
  for (int i = 0; i < 500; ++i) inside(entry->String(i));
  for (const char* name : {"Ss", "Se", "Cr", "AX", "RGB", "Tc", ""}) {
    inside(entry->ExtendedString(name));
    (void)entry->ExtendedFlag(name);
    const auto n = entry->ExtendedNumber(name);
    Check(!n || *n >= 0);
  }
  for (int i = 0; i < 100; ++i) {
    const auto n = entry->Number(i);
    Check(!n || *n >= 0);
  }
  const TerminalCaps caps = CapsOfEntry(*entry, "fuzz");
  Check(caps.colours >= 0);
  Check(!caps.direct_colour || caps.colours >= 8);
  Check(caps.cursor_shape != CursorShapeStyle::kDecscusr ||
        !caps.cursor_shape_reset.View().empty());
  return 0;
}
