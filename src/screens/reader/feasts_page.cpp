// The table of the great feasts, opened from the contents menu.

#include "core/cp866.hpp"
#include "screens/reader/catalog.hpp"

namespace orandelum {

using namespace literals;

namespace {

constexpr KeyTarget kFeastsPageKeys[] = {
    {kEsc, ScreenName::MainMenu},
    {'Q', ScreenName::ExitScreen},
    {'q', ScreenName::ExitScreen},
};

constexpr std::string_view kFeastsPageLines1[] = {
    " Для расчета дня православной ПАСХИ воспользуйтесь соответствующим пунктом в"_cp,
    " главном меню."_cp,
};
constexpr std::string_view kFeastsPageLines2[] = {
    " Рождество Господа нашего Иисуса Христа   7 января"_cp,
    " Крещение Господне / Богоявление         19 января"_cp,
    " Сретение Господа нашего Иисуса Христа   15 февраля"_cp,
    " Благовещение Пресвятой Богородицы        7 апреля"_cp,
    " Вход Господень в Иерусалим              воскресенье 6-й недели Великого поста"_cp,
    " Вознесение Господне                     40-й день после Пасхи."_cp,
    " День Святой Троицы / Пятидесятница      50-й день после Пасхи."_cp,
    " Преображение Господне                   19 августа"_cp,
    " Успение Пресвятой Богородицы            28 августа"_cp,
    " Рождество Пресвятой Богородицы          21 сентября"_cp,
    " Воздвижение Честного и Животворящего"_cp,
    "                        Креста Господня  27 сентября"_cp,
    " Введение во храм Пресвятой Богородицы    4 декабря"_cp,
};
constexpr Block kFeastsPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kFeastsPageLines1},
    {.start_row = 8, .color = kContentColor, .lines = kFeastsPageLines2},
};

constexpr PageRecord kPages[] = {
    {
        .name = ScreenName::FeastsPage,
        .title = "Великие церковные праздники:"_cp,
        .title_column = 27,
        .rule = "---------------------------"_cp,
        .body = kFeastsPageBody,
        .hint = Hint::kPage,
        .keys = kFeastsPageKeys,
    },
};

}  // namespace

extern const ReaderRecords kFeastsRecords{.pages = kPages};
}  // namespace orandelum
