#include "host/host_charset.hpp"

#include <langinfo.h>

#include <clocale>
#include <string>

namespace orandelum {

HostCharset ReadHostCharset() {
  // A locale that is not installed leaves the C locale, whose codeset is plain ASCII.
  const bool set = std::setlocale(LC_CTYPE, "") != nullptr;
  const std::string codeset = nl_langinfo(CODESET);
  if (set) std::setlocale(LC_CTYPE, "C");
  return CharsetFromCodeset(codeset);
}

}  // namespace orandelum
