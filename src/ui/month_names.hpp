#pragma once
// The month names as a date says them: in the genitive case ("7 января"), January first.

#include <array>
#include <string_view>

#include "core/cp866.hpp"

namespace orandelum {

namespace month_names_detail {
using namespace literals;
inline constexpr std::array<std::string_view, 12> kGenitive = {
    "января"_cp, "февраля"_cp, "марта"_cp,    "апреля"_cp,  "мая"_cp,    "июня"_cp,
    "июля"_cp,   "августа"_cp, "сентября"_cp, "октября"_cp, "ноября"_cp, "декабря"_cp,
};
}  // namespace month_names_detail

inline constexpr const std::array<std::string_view, 12>& kMonthNames =
    month_names_detail::kGenitive;

}  // namespace orandelum
