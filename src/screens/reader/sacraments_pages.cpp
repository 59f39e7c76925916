// The sacraments menu and the seven sacrament pages.

#include "core/cp866.hpp"
#include "screens/reader/catalog.hpp"

namespace orandelum {

using namespace literals;

namespace {

constexpr KeyTarget kSacramentsMenuKeys[] = {
    {kEsc, ScreenName::MainMenu},       {'1', ScreenName::BaptismPage},
    {'2', ScreenName::ChrismationPage}, {'3', ScreenName::EucharistPage},
    {'4', ScreenName::ConfessionPage},  {'5', ScreenName::OrdinationPage},
    {'6', ScreenName::MarriagePage},    {'7', ScreenName::UnctionPage},
    {'Q', ScreenName::ExitScreen},      {'q', ScreenName::ExitScreen},
};

constexpr KeyTarget kSacramentPageKeys[] = {
    {kEsc, ScreenName::SacramentsMenu},
    {'Q', ScreenName::ExitScreen},
    {'q', ScreenName::ExitScreen},
};

constexpr MenuItem kSacramentsMenuItems[] = {
    {"1. Таинство крещения"_cp},     {"2. Таинство миропомазания"_cp},
    {"3. Таинство евхаристии"_cp},   {"4. Таинство исповеди"_cp},
    {"5. Таинство хиротонии"_cp},    {"6. Таинство брака"_cp},
    {"7. Таинство елеосвящения"_cp},
};

constexpr std::string_view kBaptismPageLines[] = {
    " Таинство, в котором верующий, при троекратном погружении тела в воду с"_cp,
    " призыванием Бога Отца, Сына и Св. Духа, умирает для жизни греховной, и"_cp,
    " возрождается от Св. Духа в жизнь святую."_cp,
};
constexpr Block kBaptismPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kBaptismPageLines},
};

constexpr std::string_view kChrismationPageLines[] = {
    " Таинство, в котором верующему, при помазании освященным миром частей тела во"_cp,
    " имя Св. Духа, подаются дары Св. Духа, укрепление в жизни духовной."_cp,
};
constexpr Block kChrismationPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kChrismationPageLines},
};

constexpr std::string_view kEucharistPageLines[] = {
    " Таинство, в котором верующий под видом хлеба и вина вкушает тело и кровь"_cp,
    " Христову для вечной жизни."_cp,
};
constexpr Block kEucharistPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kEucharistPageLines},
};

constexpr std::string_view kConfessionPageLines[] = {
    " Таинство, в котором исповедующий свои грехи, при видимом прощении от"_cp,
    " священника, невидимо разрешается от грехов самим Иисусом Христом."_cp,
};
constexpr Block kConfessionPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kConfessionPageLines},
};

constexpr std::string_view kOrdinationPageLines[] = {
    " Таинство, в котором Св. Дух, через рукоположение епископа, поставляет"_cp,
    " правильно избранного христианина свершать таинства и пасти стадо Христово."_cp,
};
constexpr Block kOrdinationPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kOrdinationPageLines},
};

constexpr std::string_view kMarriagePageLines[] = {
    " Таинство, в котором при свободном перед священником и церковью обещании"_cp,
    " женихом и невестою взаимной верности, благословляется их супружеский союз по"_cp,
    " образу духовного союза Иисуса Христа с церковью и испрашивается им благодать"_cp,
    " единодушия и благословение рождать и воспитывать детей."_cp,
};
constexpr Block kMarriagePageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kMarriagePageLines},
};

constexpr std::string_view kUnctionPageLines[] = {
    " Таинство, в котором при помазании тела елеем призывается на больного благодать"_cp,
    " Божия, исцеляющая немощи душевные и телесные."_cp,
};
constexpr Block kUnctionPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kUnctionPageLines},
};

constexpr MenuRecord kMenus[] = {
    {
        .name = ScreenName::SacramentsMenu,
        .title = "Таинства:"_cp,
        .title_column = 36,
        .rule = "--------"_cp,
        .item_column = 22,
        .items = kSacramentsMenuItems,
        .hint = Hint::kSubmenu,
        .keys = kSacramentsMenuKeys,
    },
};

constexpr PageRecord kPages[] = {
    {
        .name = ScreenName::BaptismPage,
        .title = "Таинство крещения"_cp,
        .title_column = 32,
        .rule = "-----------------"_cp,
        .body = kBaptismPageBody,
        .hint = Hint::kPage,
        .keys = kSacramentPageKeys,
    },
    {
        .name = ScreenName::ChrismationPage,
        .title = "Таинство миропомазания"_cp,
        .title_column = 30,
        .rule = "----------------------"_cp,
        .body = kChrismationPageBody,
        .hint = Hint::kPage,
        .keys = kSacramentPageKeys,
    },
    {
        .name = ScreenName::EucharistPage,
        .title = "Таинство евхаристии"_cp,
        .title_column = 31,
        .rule = "-------------------"_cp,
        .body = kEucharistPageBody,
        .hint = Hint::kPage,
        .keys = kSacramentPageKeys,
    },
    {
        .name = ScreenName::ConfessionPage,
        .title = "Таинство исповеди"_cp,
        .title_column = 32,
        .rule = "-----------------"_cp,
        .body = kConfessionPageBody,
        .hint = Hint::kPage,
        .keys = kSacramentPageKeys,
    },
    {
        .name = ScreenName::OrdinationPage,
        .title = "Таинство хиротонии"_cp,
        .title_column = 32,
        .rule = "------------------"_cp,
        .body = kOrdinationPageBody,
        .hint = Hint::kPage,
        .keys = kSacramentPageKeys,
    },
    {
        .name = ScreenName::MarriagePage,
        .title = "Таинство брака"_cp,
        .title_column = 34,
        .rule = "--------------"_cp,
        .body = kMarriagePageBody,
        .hint = Hint::kPage,
        .keys = kSacramentPageKeys,
    },
    {
        .name = ScreenName::UnctionPage,
        .title = "Таинство елеосвящения"_cp,
        .title_column = 30,
        .rule = "----------------------"_cp,
        .body = kUnctionPageBody,
        .hint = Hint::kPage,
        .keys = kSacramentPageKeys,
    },
};

}  // namespace

extern const ReaderRecords kSacramentsRecords{.menus = kMenus, .pages = kPages};
}  // namespace orandelum
