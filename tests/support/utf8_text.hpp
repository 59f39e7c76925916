#pragma once
// One character as UTF-8 text, for the tests' pictures of a terminal and their checks.

#include <string>

#include "core/utf8.hpp"

namespace orandelum {

inline std::string Utf8Text(char32_t c) {
  const Utf8Bytes u = EncodeUtf8(c);
  return {u.bytes.data(), u.size};
}

}  // namespace orandelum
