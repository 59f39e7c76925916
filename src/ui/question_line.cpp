#include "ui/question_line.hpp"

#include <algorithm>

#include "ui/palette.hpp"

namespace orandelum {

std::optional<ScreenName> AskToGoOn(Console& console, std::string_view question,
                                    std::string_view key_help,
                                    std::initializer_list<int> back_keys) {
  for (;;) {
    console.SetColor(kContentColor);
    console.Locate(10);
    console.PrintText(question, false);
    console.SetColor(kHintColor);
    console.PrintText(key_help, true);
    const int key = console.ReadKey();
    if (key == 'Y' || key == 'y') return std::nullopt;
    if (key == 'Q' || key == 'q') return ScreenName::ExitScreen;
    if (std::find(back_keys.begin(), back_keys.end(), key) != back_keys.end()) {
      return ScreenName::MainMenu;
    }
  }
}

}  // namespace orandelum
