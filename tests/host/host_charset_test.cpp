// The character set of the locale that the environment chooses: by the codeset its name states,
// and by the locale itself (made with localedef) when the name states none.

#include "host/host_charset.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/locale_cases.hpp"
#include "support/run_program.hpp"

namespace orandelum {
namespace {

// Sets the locale variables for one case and puts back what they were.
class LocaleVariables {
 public:
  LocaleVariables() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      kept_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~LocaleVariables() {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if (kept_[i]) {
        setenv(kNames[i], kept_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  LocaleVariables(const LocaleVariables&) = delete;
  LocaleVariables& operator=(const LocaleVariables&) = delete;

  static void Set(const std::vector<std::string>& entries) {
    for (const char* name : kNames) unsetenv(name);
    for (const std::string& entry : entries) {
      const std::size_t eq = entry.find('=');
      setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
    }
  }

 private:
  static constexpr std::array<const char*, 5> kNames = {"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH",
                                                        "LANGUAGE"};
  std::vector<std::optional<std::string>> kept_;
};

TEST(HostCharset, TheNameThatChoosesTheCharacterTypesStatesTheSet) {
  const LocaleVariables keep;
  for (const testing::LocaleCase& c : testing::LocaleCases()) {
    SCOPED_TRACE(::testing::PrintToString(c.env));
    LocaleVariables::Set(c.env);
    EXPECT_EQ(ReadHostCharset(), c.set);
  }
}

TEST(HostCharset, ANameWithoutACodesetIsTheLocalesToSay) {
  const LocaleVariables keep;
  // A locale of KOI8-R called only "ru_RU", in a folder of the test's own.
  std::vector<std::string> env = testing::MadeLocale("ru_RU", "KOI8-R");
  ASSERT_FALSE(env.empty()) << "localedef could not make ru_RU.KOI8-R";
  const std::string locpath = env[0];
  const std::string folder = locpath.substr(locpath.find('=') + 1);
  std::filesystem::create_directory_symlink(folder + "/ru_RU.KOI8-R", folder + "/ru_RU");
  LocaleVariables::Set({locpath, "LANG=ru_RU"});
  EXPECT_EQ(ReadHostCharset(), HostCharset::kKoi8R);
  std::filesystem::remove(folder + "/ru_RU");
}

}  // namespace
}  // namespace orandelum
