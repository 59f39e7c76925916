#pragma once
// Locale environments and the character set each chooses, for the tests of the locale's set: the
// name that chooses the character types (LC_ALL, LC_CTYPE, LANG), the codeset it states, and the
// C library's own answer for a name that states none.

#include <string>
#include <vector>

#include "core/charset.hpp"

namespace orandelum::testing {

struct LocaleCase {
  std::vector<std::string> env;  // NAME=value entries; the other locale variables are unset
  HostCharset set;
};

inline const std::vector<LocaleCase>& LocaleCases() {
  static const std::vector<LocaleCase> cases = {
      {{"LANG=ru_RU.KOI8-R"}, HostCharset::kKoi8R},
      // No such locale, but its name states the set.
      {{"LANG=xx_YY.KOI8-R"}, HostCharset::kKoi8R},
      {{"LANG=ru_RU.UTF-8", "LC_ALL=ru_RU.CP1251"}, HostCharset::kCp1251},
      {{"LANG=C", "LC_CTYPE=uk_UA.koi8u@euro"}, HostCharset::kKoi8U},
      {{"LANG=ru_RU.IBM866", "LC_ALL="}, HostCharset::kCp866},  // an empty one does not choose
      {{"LANG=ru_RU.ISO-8859-5"}, HostCharset::kIso8859_5},
      {{"LANG=de_DE.ISO-8859-1"}, HostCharset::kAscii},
      {{"LANG=C"}, HostCharset::kUtf8},
      {{"LC_ALL=POSIX", "LANG=ru_RU.KOI8-R"}, HostCharset::kUtf8},
      {{}, HostCharset::kUtf8},
      // No codeset in the name, and no such locale: the C locale.
      {{"LANG=xx_NOWHERE"}, HostCharset::kUtf8},
  };
  return cases;
}

}  // namespace orandelum::testing
