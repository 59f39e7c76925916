// The troparia menu record and the fifteen troparion pages, their titles centred by stored columns.

#include "core/cp866.hpp"
#include "reader/reader_records.hpp"

namespace orandelum {

using namespace literals;

namespace {

constexpr KeyTarget kTropariaMenuKeys[] = {
    {'q', ScreenName::ExitScreen},     {'Q', ScreenName::ExitScreen},
    {kEsc, ScreenName::MainMenu},      {'0', ScreenName::TroparionPage0},
    {'2', ScreenName::TroparionPage2}, {'3', ScreenName::TroparionPage3},
    {'4', ScreenName::TroparionPage4}, {'5', ScreenName::TroparionPage5},
    {'6', ScreenName::TroparionPage6}, {'7', ScreenName::TroparionPage7},
    {'8', ScreenName::TroparionPage8}, {'9', ScreenName::TroparionPage9},
};

constexpr KeyTarget kTroparionPageKeys[] = {
    {kEsc, ScreenName::TropariaMenu},
    {'Q', ScreenName::ExitScreen},
    {'q', ScreenName::ExitScreen},
};

constexpr MenuItem kTropariaMenuItems[] = {
    {" 0. Тропарь на ПАСХУ"_cp, kTitleColor},
    {" 1. Тропарь на Рождество Господа нашего Иисуса Христа"_cp, kContentColor},
    {" 2. Тропарь на Крещение Господне / Богоявление"_cp, kContentColor},
    {" 3. Тропарь на Сретение Господа нашего Иисуса Христа"_cp, kContentColor},
    {" 4. Тропарь на Благовещение Пресвятой Богородицы"_cp, kContentColor},
    {" 5. Тропарь на Вход Господень в Иерусалим"_cp, kContentColor},
    {" 6. Тропарь на Вознесение Господне"_cp, kContentColor},
    {" 7. Тропарь на День Святой Троицы / Пятидесятницу"_cp, kContentColor},
    {" 8. Тропарь на Преображение Господне"_cp, kContentColor},
    {" 9. Тропарь на Успение Пресвятой Богородицы"_cp, kContentColor},
    {"10. Тропарь на Рождество Пресвятой Богородицы"_cp, kContentColor},
    {"11. Тропарь на Воздвижение Честного и Животворящего Креста Господня"_cp, kContentColor},
    {"12. Тропарь на Введение во храм Пресвятой Богородицы"_cp, kContentColor},
    {"13. Тропарь апостолу Иоанну Богослову"_cp, kContentColor},
    {"14. Тропарь преподобному Антонию Великому"_cp, kContentColor},
};

}  // namespace

constexpr MenuRecord kTropariaMenu{
    .name = ScreenName::TropariaMenu,
    .title = "Тропари:"_cp,
    .title_column = 37,
    .rule = "-------"_cp,
    .item_column = 8,
    .items = kTropariaMenuItems,
    .hint = Hint::kSubmenu,
    .keys = kTropariaMenuKeys,
};

namespace {

constexpr std::string_view kTroparionPage0Lines[] = {
    " Христос воскресе из мертвых, смертию смерть поправ, и сущим во гробех живот"_cp,
    " даровав."_cp,
    " Христос воскресе из мертвых, смертию смерть поправ, и сущим во гробех живот"_cp,
    " даровав."_cp,
    " Христос воскресе из мертвых, смертию смерть поправ, и сущим во гробех живот"_cp,
    " даровав."_cp,
};
constexpr Block kTroparionPage0Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage0Lines},
};

constexpr std::string_view kTroparionPage1Lines[] = {
    " Рождество Твое, Христе Боже наш, возсия мирови свет разума: в нем бо звездам"_cp,
    " служащии, звездою учахуся, Тебе кланятися, Солнцу правды, и Тебе ведети с"_cp,
    " высоты Востока. Господи, слава Тебе."_cp,
};
constexpr Block kTroparionPage1Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage1Lines},
};

constexpr std::string_view kTroparionPage2Lines[] = {
    " Во Иордане крещающуся Тебе, Господи, Троическое явися поклонение: Родителев "_cp,
    " бо глас свидетельствоваше Тебе, возлюбленнаго Тя Сына именуя, и Дух в виде"_cp,
    " голубине, извествоваше словесе утверждение. Явлейся Христе Боже, и мир"_cp,
    " просвещей, слава Тебе."_cp,
};
constexpr Block kTroparionPage2Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage2Lines},
};

constexpr std::string_view kTroparionPage3Lines[] = {
    " Радуйся, Благодатная Богородице Дево, из Тебе бо возсия Солнце правды, Христос"_cp,
    " Бог наш, просвещаяй сущия во тьме. Веселися и ты, старче праведный, приемый во"_cp,
    " объятия Свободителя душ наших, дарующаго нам воскресение."_cp,
};
constexpr Block kTroparionPage3Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage3Lines},
};

constexpr std::string_view kTroparionPage4Lines[] = {
    " Днесь спасения нашего главизна, и еже от века таинства явление: Сын Божий Сын"_cp,
    " Девы бывает, и Гавриил благодать благовествует. Темже и мы с ним Богородице"_cp,
    " возопиим: радуйся, Благодатная, Господь с Тобою. "_cp,
};
constexpr Block kTroparionPage4Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage4Lines},
};

constexpr std::string_view kTroparionPage5Lines[] = {
    " Общее воскресение прежде Твоея страсти уверяя, из мертвых воздвигл еси Лазаря,"_cp,
    " Христе Боже, темже и мы яко отроцы победы знамения носяще, Тебе победителю"_cp,
    " смерти вопием: осанна в вышних, благословен Грядый во имя Господне. "_cp,
};
constexpr Block kTroparionPage5Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage5Lines},
};

constexpr std::string_view kTroparionPage6Lines[] = {
    " Вознеслся еси во славе, Христе Боже наш, радость сотворивый учеником"_cp,
    " обетованием Святаго Духа, извещенным им бывшим благословением, яко Ты еси Сын"_cp,
    " Божий, Избавитель мира. "_cp,
};
constexpr Block kTroparionPage6Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage6Lines},
};

constexpr std::string_view kTroparionPage7Lines[] = {
    " Благословен еси, Христе Боже наш, иже премудры ловцы явлей, ниспослав им Духа"_cp,
    " Святаго, и теми уловлей вселенную, Человеколюбче, слава Тебе. "_cp,
};
constexpr Block kTroparionPage7Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage7Lines},
};

constexpr std::string_view kTroparionPage8Lines[] = {
    " Преобразился еси на горе, Христе Боже, показавый учеником Твоим славу Твою,"_cp,
    " якоже можаху: да возсияет и нам грешным свет Твой присносущный, молитвами"_cp,
    " Богородицы, Светодавче, Слава Тебе."_cp,
};
constexpr Block kTroparionPage8Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage8Lines},
};

constexpr std::string_view kTroparionPage9Lines[] = {
    " В рождестве девство сохранила еси, во успении мира не оставила еси,"_cp,
    " Богородице: преставилася еси к животу, Мати сущи Живота, и молитвами Твоими"_cp,
    " избавляеши от смерти души наша. "_cp,
};
constexpr Block kTroparionPage9Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage9Lines},
};

constexpr std::string_view kTroparionPage10Lines[] = {
    " Рождество Твое, Богородице Дево, радость возвести всей вселенней: из Тебе бо"_cp,
    " возсия Солнце правды Христос Бог наш, и разрушив клятву, даде благословение,"_cp,
    " и упразднив смерть, дарова нам живот вечный."_cp,
};
constexpr Block kTroparionPage10Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage10Lines},
};

constexpr std::string_view kTroparionPage11Lines[] = {
    " Спаси, Господи, люди Твоя и благослови достояние Твое, победы православным"_cp,
    " христианом на сопротивныя даруя, и Твое сохраняя Крестом Твоим жительство. "_cp,
};
constexpr Block kTroparionPage11Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage11Lines},
};

constexpr std::string_view kTroparionPage12Lines[] = {
    " Днесь благоволения Божия предображение и человеков спасения проповедание,"_cp,
    " в храме Божии ясно Дева является и Христа всем предвозвещает. Той и мы"_cp,
    " велегласно возопиим: радуйся, смотрения Зиждителева исполнение."_cp,
};
constexpr Block kTroparionPage12Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage12Lines},
};

constexpr std::string_view kTroparionPage13Lines[] = {
    " Апостоле, Христу Богу возлюбленне, ускори избавити люди безответны; приемлет"_cp,
    " тя припадающа Иже падша на перси приемый, Егоже моли, Богослове, и належащую"_cp,
    " мглу языков разгнати, прося нам мира и велия милости."_cp,
};
constexpr Block kTroparionPage13Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage13Lines},
};

constexpr std::string_view kTroparionPage14Lines[] = {
    " Ревнителя Илию нравы подражая, Крестителю правыми стезями последуя, отче"_cp,
    " Антоние, пустыни был еси житель, и вселенную утвердил еси молитвами твоими."_cp,
    " Темже моли Христа Бога спастися душам нашим."_cp,
};
constexpr Block kTroparionPage14Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTroparionPage14Lines},
};

}  // namespace

constexpr PageRecord kTroparionPage0{
    .name = ScreenName::TroparionPage0,
    .title = "Тропарь на ПАСХУ"_cp,
    .title_column = 32,
    .rule = "----------------"_cp,
    .body = kTroparionPage0Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage1{
    .name = ScreenName::TroparionPage1,
    .title = "Тропарь на Рождество Господа нашего Иисуса Христа"_cp,
    .title_column = 16,
    .rule = "-------------------------------------------------"_cp,
    .body = kTroparionPage1Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage2{
    .name = ScreenName::TroparionPage2,
    .title = "Тропарь на Крещение Господне / Богоявление"_cp,
    .title_column = 19,
    .rule = "------------------------------------------"_cp,
    .body = kTroparionPage2Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage3{
    .name = ScreenName::TroparionPage3,
    .title = "Тропарь на Сретение Господа нашего Иисуса Христа"_cp,
    .title_column = 16,
    .rule = "------------------------------------------------"_cp,
    .body = kTroparionPage3Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage4{
    .name = ScreenName::TroparionPage4,
    .title = "Тропарь на Благовещение Пресвятой Богородицы"_cp,
    .title_column = 18,
    .rule = "--------------------------------------------"_cp,
    .body = kTroparionPage4Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage5{
    .name = ScreenName::TroparionPage5,
    .title = "Вход Господень в Иерусалим"_cp,
    .title_column = 27,
    .rule = "--------------------------"_cp,
    .body = kTroparionPage5Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage6{
    .name = ScreenName::TroparionPage6,
    .title = "Тропарь на Вознесение Господне"_cp,
    .title_column = 25,
    .rule = "------------------------------"_cp,
    .body = kTroparionPage6Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage7{
    .name = ScreenName::TroparionPage7,
    .title = "Тропарь на День Святой Троицы / Пятидесятницу"_cp,
    .title_column = 18,
    .rule = "---------------------------------------------"_cp,
    .body = kTroparionPage7Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage8{
    .name = ScreenName::TroparionPage8,
    .title = "Тропарь на Преображение Господне"_cp,
    .title_column = 24,
    .rule = "--------------------------------"_cp,
    .body = kTroparionPage8Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage9{
    .name = ScreenName::TroparionPage9,
    .title = "Тропарь на Успение Пресвятой Богородицы"_cp,
    .title_column = 21,
    .rule = "---------------------------------------"_cp,
    .body = kTroparionPage9Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage10{
    .name = ScreenName::TroparionPage10,
    .title = "Тропарь на Рождество Пресвятой Богородицы"_cp,
    .title_column = 20,
    .rule = "-----------------------------------------"_cp,
    .body = kTroparionPage10Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage11{
    .name = ScreenName::TroparionPage11,
    .title = "Тропарь на Воздвижение Честного и Животворящего Креста Господня"_cp,
    .title_column = 9,
    .rule = "---------------------------------------------------------------"_cp,
    .body = kTroparionPage11Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage12{
    .name = ScreenName::TroparionPage12,
    .title = "Тропарь на Введение во храм Пресвятой Богородицы"_cp,
    .title_column = 16,
    .rule = "------------------------------------------------"_cp,
    .body = kTroparionPage12Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage13{
    .name = ScreenName::TroparionPage13,
    .title = "Тропарь апостолу Иоанну Богослову"_cp,
    .title_column = 24,
    .rule = "---------------------------------"_cp,
    .body = kTroparionPage13Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};

constexpr PageRecord kTroparionPage14{
    .name = ScreenName::TroparionPage14,
    .title = "Тропарь преподобному Антонию Великому"_cp,
    .title_column = 22,
    .rule = "-------------------------------------"_cp,
    .body = kTroparionPage14Body,
    .hint = Hint::kPage,
    .keys = kTroparionPageKeys,
};
}  // namespace orandelum
