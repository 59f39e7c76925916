// The troparia menu record and the fifteen troparion pages, their titles centred by stored columns.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "core/cp866.hpp"
#include "screens/reader/catalog.hpp"
#include "screens/reader/troparia_menu.hpp"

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

extern const MenuRecord kTropariaMenu{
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

constexpr std::string_view kTroparionPage1Lines[] = {
    " Рождество Твое, Христе Боже наш, возсия мирови свет разума: в нем бо звездам"_cp,
    " служащии, звездою учахуся, Тебе кланятися, Солнцу правды, и Тебе ведети с"_cp,
    " высоты Востока. Господи, слава Тебе."_cp,
};

constexpr std::string_view kTroparionPage2Lines[] = {
    " Во Иордане крещающуся Тебе, Господи, Троическое явися поклонение: Родителев "_cp,
    " бо глас свидетельствоваше Тебе, возлюбленнаго Тя Сына именуя, и Дух в виде"_cp,
    " голубине, извествоваше словесе утверждение. Явлейся Христе Боже, и мир"_cp,
    " просвещей, слава Тебе."_cp,
};

constexpr std::string_view kTroparionPage3Lines[] = {
    " Радуйся, Благодатная Богородице Дево, из Тебе бо возсия Солнце правды, Христос"_cp,
    " Бог наш, просвещаяй сущия во тьме. Веселися и ты, старче праведный, приемый во"_cp,
    " объятия Свободителя душ наших, дарующаго нам воскресение."_cp,
};

constexpr std::string_view kTroparionPage4Lines[] = {
    " Днесь спасения нашего главизна, и еже от века таинства явление: Сын Божий Сын"_cp,
    " Девы бывает, и Гавриил благодать благовествует. Темже и мы с ним Богородице"_cp,
    " возопиим: радуйся, Благодатная, Господь с Тобою. "_cp,
};

constexpr std::string_view kTroparionPage5Lines[] = {
    " Общее воскресение прежде Твоея страсти уверяя, из мертвых воздвигл еси Лазаря,"_cp,
    " Христе Боже, темже и мы яко отроцы победы знамения носяще, Тебе победителю"_cp,
    " смерти вопием: осанна в вышних, благословен Грядый во имя Господне. "_cp,
};

constexpr std::string_view kTroparionPage6Lines[] = {
    " Вознеслся еси во славе, Христе Боже наш, радость сотворивый учеником"_cp,
    " обетованием Святаго Духа, извещенным им бывшим благословением, яко Ты еси Сын"_cp,
    " Божий, Избавитель мира. "_cp,
};

constexpr std::string_view kTroparionPage7Lines[] = {
    " Благословен еси, Христе Боже наш, иже премудры ловцы явлей, ниспослав им Духа"_cp,
    " Святаго, и теми уловлей вселенную, Человеколюбче, слава Тебе. "_cp,
};

constexpr std::string_view kTroparionPage8Lines[] = {
    " Преобразился еси на горе, Христе Боже, показавый учеником Твоим славу Твою,"_cp,
    " якоже можаху: да возсияет и нам грешным свет Твой присносущный, молитвами"_cp,
    " Богородицы, Светодавче, Слава Тебе."_cp,
};

constexpr std::string_view kTroparionPage9Lines[] = {
    " В рождестве девство сохранила еси, во успении мира не оставила еси,"_cp,
    " Богородице: преставилася еси к животу, Мати сущи Живота, и молитвами Твоими"_cp,
    " избавляеши от смерти души наша. "_cp,
};

constexpr std::string_view kTroparionPage10Lines[] = {
    " Рождество Твое, Богородице Дево, радость возвести всей вселенней: из Тебе бо"_cp,
    " возсия Солнце правды Христос Бог наш, и разрушив клятву, даде благословение,"_cp,
    " и упразднив смерть, дарова нам живот вечный."_cp,
};

constexpr std::string_view kTroparionPage11Lines[] = {
    " Спаси, Господи, люди Твоя и благослови достояние Твое, победы православным"_cp,
    " христианом на сопротивныя даруя, и Твое сохраняя Крестом Твоим жительство. "_cp,
};

constexpr std::string_view kTroparionPage12Lines[] = {
    " Днесь благоволения Божия предображение и человеков спасения проповедание,"_cp,
    " в храме Божии ясно Дева является и Христа всем предвозвещает. Той и мы"_cp,
    " велегласно возопиим: радуйся, смотрения Зиждителева исполнение."_cp,
};

constexpr std::string_view kTroparionPage13Lines[] = {
    " Апостоле, Христу Богу возлюбленне, ускори избавити люди безответны; приемлет"_cp,
    " тя припадающа Иже падша на перси приемый, Егоже моли, Богослове, и належащую"_cp,
    " мглу языков разгнати, прося нам мира и велия милости."_cp,
};

constexpr std::string_view kTroparionPage14Lines[] = {
    " Ревнителя Илию нравы подражая, Крестителю правыми стезями последуя, отче"_cp,
    " Антоние, пустыни был еси житель, и вселенную утвердил еси молитвами твоими."_cp,
    " Темже моли Христа Бога спастися душам нашим."_cp,
};

// What sets one troparion page apart: its name, its title with the stored column that centres
// it, and its text. The rest is the same on every one of them: a rule as long as the title, the
// text in one block from row 5, the page hint and the page keys.
struct Troparion {
  ScreenName name;
  std::string_view title;
  int title_column;
  std::span<const std::string_view> lines;
};

constexpr Troparion kTroparia[] = {
    {ScreenName::TroparionPage0, "Тропарь на ПАСХУ"_cp, 32, kTroparionPage0Lines},
    {ScreenName::TroparionPage1, "Тропарь на Рождество Господа нашего Иисуса Христа"_cp, 16,
     kTroparionPage1Lines},
    {ScreenName::TroparionPage2, "Тропарь на Крещение Господне / Богоявление"_cp, 19,
     kTroparionPage2Lines},
    {ScreenName::TroparionPage3, "Тропарь на Сретение Господа нашего Иисуса Христа"_cp, 16,
     kTroparionPage3Lines},
    {ScreenName::TroparionPage4, "Тропарь на Благовещение Пресвятой Богородицы"_cp, 18,
     kTroparionPage4Lines},
    {ScreenName::TroparionPage5, "Вход Господень в Иерусалим"_cp, 27, kTroparionPage5Lines},
    {ScreenName::TroparionPage6, "Тропарь на Вознесение Господне"_cp, 25, kTroparionPage6Lines},
    {ScreenName::TroparionPage7, "Тропарь на День Святой Троицы / Пятидесятницу"_cp, 18,
     kTroparionPage7Lines},
    {ScreenName::TroparionPage8, "Тропарь на Преображение Господне"_cp, 24, kTroparionPage8Lines},
    {ScreenName::TroparionPage9, "Тропарь на Успение Пресвятой Богородицы"_cp, 21,
     kTroparionPage9Lines},
    {ScreenName::TroparionPage10, "Тропарь на Рождество Пресвятой Богородицы"_cp, 20,
     kTroparionPage10Lines},
    {ScreenName::TroparionPage11,
     "Тропарь на Воздвижение Честного и Животворящего Креста Господня"_cp, 9,
     kTroparionPage11Lines},
    {ScreenName::TroparionPage12, "Тропарь на Введение во храм Пресвятой Богородицы"_cp, 16,
     kTroparionPage12Lines},
    {ScreenName::TroparionPage13, "Тропарь апостолу Иоанну Богослову"_cp, 24,
     kTroparionPage13Lines},
    {ScreenName::TroparionPage14, "Тропарь преподобному Антонию Великому"_cp, 22,
     kTroparionPage14Lines},
};

constexpr std::string_view kRule =
    "--------------------------------------------------------------------------------";
static_assert(
    [] {
      for (const Troparion& t : kTroparia) {
        if (t.title.size() > kRule.size()) return false;
      }
      return true;
    }(),
    "a troparion title is longer than its rule can be");

// The text block of each page, where its record can point at it.
constexpr auto kTroparionBodies = [] {
  std::array<Block, std::size(kTroparia)> bodies{};
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    bodies[i] = Block{.start_row = 5, .color = kContentColor, .lines = kTroparia[i].lines};
  }
  return bodies;
}();

constexpr PageRecord TroparionPage(std::size_t i) {
  const Troparion& t = kTroparia[i];
  return PageRecord{
      .name = t.name,
      .title = t.title,
      .title_column = t.title_column,
      .rule = kRule.substr(0, t.title.size()),
      .body = std::span<const Block>(&kTroparionBodies[i], 1),
      .hint = Hint::kPage,
      .keys = kTroparionPageKeys,
  };
}

constexpr auto kTroparionPages = [] {
  std::array<PageRecord, std::size(kTroparia)> pages{};
  for (std::size_t i = 0; i < pages.size(); ++i) pages[i] = TroparionPage(i);
  return pages;
}();

}  // namespace

extern const ReaderRecords kTropariaRecords{.pages = kTroparionPages};

}  // namespace orandelum
