#include "ui/question_line.hpp"

#include <algorithm>

#include "ui/palette.hpp"

namespace orandelum {

int AskQuestion(Console& console, std::string_view question, std::string_view key_help,
                std::initializer_list<int> answers) {
  for (;;) {
    console.SetColor(kContentColor);
    console.Locate(10);
    console.PrintText(question, false);
    console.SetColor(kHintColor);
    console.PrintText(key_help, true);
    const int key = console.ReadKey();
    if (std::find(answers.begin(), answers.end(), key) != answers.end()) return key;
  }
}

}  // namespace orandelum
