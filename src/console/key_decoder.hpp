#pragma once
// Turns the bytes a terminal sends into PC keys. Pure: bytes and elapsed time in, keys out.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace orandelum {

class KeyDecoder {
 public:
  using Millis = std::chrono::milliseconds;

  // How long a lone Esc (or the start of a sequence) waits for more bytes before it stands alone.
  static constexpr Millis kEscTimeout{40};

  // Feeds bytes that arrived at time `now`; appends every complete key to `out`, oldest first.
  void Feed(std::string_view bytes, Millis now, std::vector<Key>& out);
  // Turns what is pending into keys if it has waited `kEscTimeout` by `now`.
  void Flush(Millis now, std::vector<Key>& out);
  // When Flush should next be called, or nothing when no byte is pending.
  [[nodiscard]] std::optional<Millis> Deadline() const;

 private:
  std::string pending_;
  Millis pending_since_{0};
};

}  // namespace orandelum
