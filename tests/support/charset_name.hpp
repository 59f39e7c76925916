#pragma once
// The name of a host character set, for test messages.

#include <string_view>

#include "core/charset.hpp"

namespace orandelum {

inline std::string_view CharsetName(HostCharset set) {
  switch (set) {
    case HostCharset::kUtf8:
      return "UTF-8";
    case HostCharset::kKoi8R:
      return "KOI8-R";
    case HostCharset::kKoi8U:
      return "KOI8-U";
    case HostCharset::kCp866:
      return "IBM866";
    case HostCharset::kCp1251:
      return "CP1251";
    case HostCharset::kIso8859_5:
      return "ISO-8859-5";
    case HostCharset::kAscii:
      return "ASCII";
  }
  return "ASCII";
}

}  // namespace orandelum
