// The console's keys: waiting for one, and looking for one without waiting.

#include "console/console.hpp"

namespace orandelum {

Key Console::NextKey() {
  // A present ends the frame: from here on every cell may be printed again without pacing.
  const auto key = backend_.TakeKey(model_, true);
  model_.ClearPrintedMarks();
  shown_since_clear_ = true;
  return key.value_or(Key{});
}

std::string Console::PollKey() {
  const auto key = backend_.TakeKey(model_, false);
  shown_since_clear_ = true;
  if (!key) return {};
  if (key->code != 0) return std::string(1, static_cast<char>(key->code));
  return std::string{'\0', static_cast<char>(key->scan)};
}

}  // namespace orandelum
