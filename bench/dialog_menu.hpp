#pragma once
// dialog drawing a menu of the contents menu's six items, for the benchmarks that measure the
// program beside it.

#include "support/pty_terminal.hpp"

namespace orandelum::bench {

inline constexpr const char* kDialogProgram = "/usr/bin/dialog";

inline testing::PtyOptions DialogMenuOptions() {
  testing::PtyOptions o;
  o.program = kDialogProgram;
  o.args = {"--menu",
            "Содержание:",
            "20",
            "60",
            "6",
            "1",
            "Заповеди",
            "2",
            "Наиболее часто используемые молитвы",
            "3",
            "Великие церковные праздники",
            "4",
            "Таинства",
            "5",
            "Тропари",
            "6",
            "Расчет дня православной ПАСХИ"};
  return o;
}

}  // namespace orandelum::bench
