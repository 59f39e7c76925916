#include "host/host_charset.hpp"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

namespace orandelum {

namespace {

// The name that chooses LC_CTYPE, as the C library chooses it: the first of LC_ALL, LC_CTYPE and
// LANG that is set and not empty.
std::string_view CtypeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

HostCharset ReadHostCharset() {
  const std::string_view name = CtypeLocaleName();
  // A name that states its codeset is taken at its word, and the C and POSIX locales are plain
  // ASCII: the locale's own tables need not be loaded for these.
  if (const auto codeset = CodesetOfLocaleName(name)) return CharsetFromCodeset(*codeset);
  if (name.empty() || name == "C" || name == "POSIX") return CharsetFromCodeset("");
  // Any other name ("ru_RU", an alias) is the locale's to say. One that is not installed leaves
  // the C locale, whose codeset is plain ASCII.
  const bool set = std::setlocale(LC_CTYPE, "") != nullptr;
  const std::string codeset = nl_langinfo(CODESET);
  if (set) std::setlocale(LC_CTYPE, "C");
  return CharsetFromCodeset(codeset);
}

}  // namespace orandelum
