#include "core/cp866.hpp"
#include "screens/reader/catalog.hpp"

namespace orandelum {

using namespace literals;

namespace {

constexpr MenuItem kItems[] = {
    {"1. Заповеди"_cp},
    {"2. Наиболее часто используемые молитвы"_cp},
    {"3. Великие церковные праздники"_cp},
    {"4. Таинства"_cp},
    {"5. Тропари"_cp},
    {"6. Расчет дня православной ПАСХИ"_cp},
};

constexpr KeyTarget kKeys[] = {
    {'1', ScreenName::CommandmentsMenu}, {'2', ScreenName::PrayersMenu},
    {'3', ScreenName::FeastsPage},       {'4', ScreenName::SacramentsMenu},
    {'5', ScreenName::TropariaMenu},     {'6', ScreenName::PaschaScreen},
    {235, ScreenName::ToneScreen},       {155, ScreenName::ToneScreen},
    {'Q', ScreenName::ExitScreen},       {'q', ScreenName::ExitScreen},
};

constexpr MenuRecord kMenus[] = {{
    .name = ScreenName::MainMenu,
    .title = "Содержание:"_cp,
    .title_column = 35,
    .rule = "----------"_cp,
    .item_column = 22,
    .items = kItems,
    .hint = Hint::kMain,
    .keys = kKeys,
    .color_before_clear = true,
}};

}  // namespace

extern const ReaderRecords kMainMenuRecords{.menus = kMenus};

}  // namespace orandelum
