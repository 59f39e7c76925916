// The commandments menu, the two pages of the Ten Commandments and the Beatitudes.

#include "core/cp866.hpp"
#include "screens/reader/catalog.hpp"

namespace orandelum {

using namespace literals;

namespace {

constexpr KeyTarget kCommandmentsMenuKeys[] = {
    {kEsc, ScreenName::MainMenu},      {'1', ScreenName::OldTestamentPage1},
    {'2', ScreenName::BeatitudesPage}, {'Q', ScreenName::ExitScreen},
    {'q', ScreenName::ExitScreen},
};

constexpr KeyTarget kOldTestamentPage1Keys[] = {
    {kEsc, ScreenName::CommandmentsMenu}, {'N', ScreenName::OldTestamentPage2},
    {'n', ScreenName::OldTestamentPage2}, {'Q', ScreenName::ExitScreen},
    {'q', ScreenName::ExitScreen},
};

constexpr KeyTarget kOldTestamentPage2Keys[] = {
    {kEsc, ScreenName::OldTestamentPage1},
    {'Q', ScreenName::ExitScreen},
    {'q', ScreenName::ExitScreen},
};

constexpr KeyTarget kBeatitudesPageKeys[] = {
    {kEsc, ScreenName::CommandmentsMenu},
    {'Q', ScreenName::ExitScreen},
    {'q', ScreenName::ExitScreen},
};

constexpr MenuItem kCommandmentsMenuItems[] = {
    {"1. Ветхого Завета"_cp},
    {"2. Нового Завета (Заповеди Блаженств)"_cp},
};

constexpr std::string_view kOldTestamentPage1Lines[] = {
    ""_cp,
    " 1. Я Господь, Бог твой, Который вывел тебя из земли Египетской, из дома"_cp,
    "    рабства; да не будет у тебя других богов пред лицем Моим."_cp,
    " 2. Не делай себе кумира и никакого изображения того, что на небе вверху, и"_cp,
    "    что на земле внизу, и что в воде ниже земли; не поклоняйся им и не служи"_cp,
    "    им, ибо Я Господь, Бог твой, Бог ревнитель, наказывающий детей за вину"_cp,
    "    отцов до третьего и четвертого рода, ненавидящих Меня, и творящий милость"_cp,
    "    до тысячи родов любящим Меня и соблюдающим заповеди Мои."_cp,
    " 3. Не произноси имени Господа, Бога твоего, напрасно, ибо Господь не оставит"_cp,
    "    без наказания того, кто произносит имя Его напрасно."_cp,
    " 4. Помни день субботний, чтобы святить его; шесть дней работай и делай в них"_cp,
    "    всякие дела твои, а день седьмой - суббота Господу, Богу твоему: не делай"_cp,
    "    в оный никакого дела ни ты, ни сын твой, ни дочь твоя, ни раб твой, ни"_cp,
    "    рабыня твоя, ни вол твой, ни осел твой, ни всякий скот твой, ни пришлец,"_cp,
    "    который в жилищах твоих; ибо в шесть дней создал Господь небо и землю, море"_cp,
    "    и все, что в них, а в день седьмой почил; посему благословил Господь день"_cp,
    "    субботний и освятил его."_cp,
};
constexpr Block kOldTestamentPage1Body[] = {
    {.start_row = 4, .color = kContentColor, .lines = kOldTestamentPage1Lines},
};

constexpr std::string_view kOldTestamentPage2Lines[] = {
    " 5. Почитай отца твоего и мать твою, чтобы тебе было хорошо и чтобы продлились"_cp,
    "    дни твои на земле, которую Господь, Бог твой, дает тебе."_cp,
    " 6. Не убивай."_cp,
    " 7. Не прелюбодействуй."_cp,
    " 8. Не кради."_cp,
    " 9. Не произноси ложного свидетельства на ближнего твоего."_cp,
    "10. Не желай дома ближнего твоего; не желай жены ближнего твоего, ни поля его,"_cp,
    "    ни раба его, ни рабыни его, ни вола его, ни осла его, ни всякого скота его,"_cp,
    "    ничего, что у ближнего твоего."_cp,
};
constexpr Block kOldTestamentPage2Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kOldTestamentPage2Lines},
};

constexpr std::string_view kBeatitudesPageLines[] = {
    " 1. Блаженны нищие духом, ибо их есть Царство Небесное."_cp,
    " 2. Блаженны плачущие, ибо они утешатся."_cp,
    " 3. Блаженны кроткие, ибо они наследуют землю."_cp,
    " 4. Блаженны алчущие и жаждущие правды, ибо они насытятся."_cp,
    " 5. Блаженны милостивые, ибо они помилованы будут."_cp,
    " 6. Блаженны чистые сердцем, ибо они Бога узрят."_cp,
    " 7. Блаженны миротворцы, ибо они будут наречены сынами Божиими."_cp,
    " 8. Блаженны изгнанные за правду, ибо их есть Царство Небесное."_cp,
    " 9. Блаженны вы, когда будут поносить вас и гнать и всячески неправедно"_cp,
    "    злословить за Меня. Радуйтесь и веселитесь, ибо велика ваша награда на"_cp,
    "    небесах: так гнали и пророков, бывших прежде вас."_cp,
};
constexpr Block kBeatitudesPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kBeatitudesPageLines},
};

constexpr MenuRecord kMenus[] = {
    {
        .name = ScreenName::CommandmentsMenu,
        .title = "Заповеди:"_cp,
        .title_column = 36,
        .rule = "--------"_cp,
        .item_column = 22,
        .items = kCommandmentsMenuItems,
        .hint = Hint::kSubmenu,
        .keys = kCommandmentsMenuKeys,
    },
};

constexpr PageRecord kPages[] = {
    {
        .name = ScreenName::OldTestamentPage1,
        .title = "Заповеди Ветхого Завета [1-4]:"_cp,
        .title_column = 26,
        .rule = "-----------------------------"_cp,
        .body = kOldTestamentPage1Body,
        .hint = Hint::kContinue,
        .keys = kOldTestamentPage1Keys,
    },
    {
        .name = ScreenName::OldTestamentPage2,
        .title = "Заповеди Ветхого Завета [5-10]:"_cp,
        .title_column = 26,
        .rule = "------------------------------"_cp,
        .body = kOldTestamentPage2Body,
        .hint = Hint::kPage,
        .keys = kOldTestamentPage2Keys,
    },
    {
        .name = ScreenName::BeatitudesPage,
        .title = "Заповеди Нового Завета (Заповеди Блаженств):"_cp,
        .title_column = 19,
        .rule = "-------------------------------------------"_cp,
        .body = kBeatitudesPageBody,
        .hint = Hint::kPage,
        .keys = kBeatitudesPageKeys,
    },
};

}  // namespace

extern const ReaderRecords kCommandmentsRecords{.menus = kMenus, .pages = kPages};
}  // namespace orandelum
