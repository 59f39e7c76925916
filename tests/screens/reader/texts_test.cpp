// The texts of the reader at their rows, columns and colours, checked against the literal texts
// that each screen must show.

#include <gtest/gtest.h>

#include <string>

#include "core/cp866.hpp"
#include "reader_fixture.hpp"
#include "support/screen_name_printer.hpp"

namespace orandelum {
namespace {

using namespace literals;
using S = ScreenName;

// The screen as it stands when it waits for its first key.
ScreenModel Drawn(ScreenName screen) {
  ReaderConsole rc;
  rc.backend.PushChar('q');
  EXPECT_EQ(ShowScreen(rc.console, screen), S::ExitScreen) << screen;
  EXPECT_EQ(rc.backend.waits.size(), 1U) << screen;
  return rc.backend.waits.empty() ? ScreenModel{} : rc.backend.waits[0];
}

TEST(ReaderTexts, TitlesAndRulesAtTheirStoredColumns) {
  const struct {
    S screen;
    std::string_view title;
    int column;
    int rule_length;
  } cases[] = {
      {S::TropariaMenu, "Тропари:"_cp, 37, 7},
      {S::CommandmentsMenu, "Заповеди:"_cp, 36, 8},
      {S::OldTestamentPage1, "Заповеди Ветхого Завета [1-4]:"_cp, 26, 29},
      {S::OldTestamentPage2, "Заповеди Ветхого Завета [5-10]:"_cp, 26, 30},
      {S::BeatitudesPage, "Заповеди Нового Завета (Заповеди Блаженств):"_cp, 19, 43},
      {S::PrayersMenu, "Молитвы:"_cp, 37, 8},
      {S::HolySpiritPrayerPage, "Молитва Святому Духу"_cp, 30, 20},
      {S::TrisagionPage, "Трисвятое"_cp, 36, 9},
      {S::TrinityPrayerPage, "Молитва ко Пресвятой Троице"_cp, 27, 27},
      {S::LordsPrayerPage, "Молитва Господня"_cp, 32, 16},
      {S::Psalm50Page1, "Псалом 50 [начало]"_cp, 31, 18},
      {S::Psalm50Page2, "Псалом 50 [окончание]"_cp, 31, 21},
      {S::CreedPage, "Символ веры"_cp, 35, 11},
      {S::EphremPrayerPage, "Молитва св. Ефрема Сирина"_cp, 28, 25},
      {S::EndingPrayersPage, "Окончание молитв"_cp, 32, 16},
      {S::PaschalIrmosPage, "Припев и ирмос 9-й песни пасхального канона"_cp, 20, 43},
      {S::FeastsPage, "Великие церковные праздники:"_cp, 27, 27},
      {S::SacramentsMenu, "Таинства:"_cp, 36, 8},
      {S::BaptismPage, "Таинство крещения"_cp, 32, 17},
      {S::ChrismationPage, "Таинство миропомазания"_cp, 30, 22},
      {S::EucharistPage, "Таинство евхаристии"_cp, 31, 19},
      {S::ConfessionPage, "Таинство исповеди"_cp, 32, 17},
      {S::OrdinationPage, "Таинство хиротонии"_cp, 32, 18},
      {S::MarriagePage, "Таинство брака"_cp, 34, 14},
      {S::UnctionPage, "Таинство елеосвящения"_cp, 30, 22},
      {S::TroparionPage0, "Тропарь на ПАСХУ"_cp, 32, 16},
      {S::TroparionPage1, "Тропарь на Рождество Господа нашего Иисуса Христа"_cp, 16, 49},
      {S::TroparionPage2, "Тропарь на Крещение Господне / Богоявление"_cp, 19, 42},
      {S::TroparionPage3, "Тропарь на Сретение Господа нашего Иисуса Христа"_cp, 16, 48},
      {S::TroparionPage4, "Тропарь на Благовещение Пресвятой Богородицы"_cp, 18, 44},
      {S::TroparionPage5, "Вход Господень в Иерусалим"_cp, 27, 26},
      {S::TroparionPage6, "Тропарь на Вознесение Господне"_cp, 25, 30},
      {S::TroparionPage7, "Тропарь на День Святой Троицы / Пятидесятницу"_cp, 18, 45},
      {S::TroparionPage8, "Тропарь на Преображение Господне"_cp, 24, 32},
      {S::TroparionPage9, "Тропарь на Успение Пресвятой Богородицы"_cp, 21, 39},
      {S::TroparionPage10, "Тропарь на Рождество Пресвятой Богородицы"_cp, 20, 41},
      {S::TroparionPage11, "Тропарь на Воздвижение Честного и Животворящего Креста Господня"_cp, 9,
       63},
      {S::TroparionPage12, "Тропарь на Введение во храм Пресвятой Богородицы"_cp, 16, 48},
      {S::TroparionPage13, "Тропарь апостолу Иоанну Богослову"_cp, 24, 33},
      {S::TroparionPage14, "Тропарь преподобному Антонию Великому"_cp, 22, 37},
  };
  for (const auto& tc : cases) {
    const ScreenModel m = Drawn(tc.screen);
    ExpectText(m, 2, tc.column, tc.title, 4);
    ExpectText(m, 3, tc.column, std::string(tc.rule_length, '-'), 4);
    const std::string row3 = m.RowText(3);
    EXPECT_EQ(row3.find_first_not_of(' '), static_cast<std::size_t>(tc.column - 1)) << tc.screen;
    EXPECT_EQ(row3.find_last_not_of(' '), static_cast<std::size_t>(tc.column + tc.rule_length - 2))
        << tc.screen;
    ExpectBlankRow(m, 1);
    ExpectBlankRow(m, 4);
  }
}

TEST(ReaderTexts, BodyLinesAtTheirRowsAndColours) {
  const struct {
    S screen;
    int row;
    std::string_view text;
    int color;
  } cases[] = {
      {S::OldTestamentPage1, 5,
       " 1. Я Господь, Бог твой, Который вывел тебя из земли Египетской, из дома"_cp, 0},
      {S::OldTestamentPage1, 13, "    без наказания того, кто произносит имя Его напрасно."_cp, 0},
      {S::OldTestamentPage1, 20, "    субботний и освятил его."_cp, 0},
      {S::OldTestamentPage2, 5,
       " 5. Почитай отца твоего и мать твою, чтобы тебе было хорошо и чтобы продлились"_cp, 0},
      {S::OldTestamentPage2, 9, " 8. Не кради."_cp, 0},
      {S::OldTestamentPage2, 13, "    ничего, что у ближнего твоего."_cp, 0},
      {S::BeatitudesPage, 5, " 1. Блаженны нищие духом, ибо их есть Царство Небесное."_cp, 0},
      {S::BeatitudesPage, 10, " 6. Блаженны чистые сердцем, ибо они Бога узрят."_cp, 0},
      {S::BeatitudesPage, 15, "    небесах: так гнали и пророков, бывших прежде вас."_cp, 0},
      {S::HolySpiritPrayerPage, 5,
       " Царю Небесный, Утешителю, Душе истины, иже везде сый и вся исполняяй,"_cp, 0},
      {S::HolySpiritPrayerPage, 10,
       " Примечание: от ПАСХИ до Вознесения вместо этой молитвы читается"_cp, 5},
      {S::HolySpiritPrayerPage, 12, " молитва Святому Духу не читается."_cp, 5},
      {S::TrisagionPage, 5, " Святый Боже, Святый Крепкий, Святый Безсмертный, помилуй нас"_cp, 0},
      {S::TrisagionPage, 7, " Святый Боже, Святый Крепкий, Святый Безсмертный, помилуй нас."_cp, 0},
      {S::TrisagionPage, 9,
       " Слава Отцу и Сыну и Святому Духу, и ныне, и присно, и во веки веков. Аминь."_cp, 0},
      {S::TrinityPrayerPage, 5,
       " Пресвятая Троице, помилуй нас; Господи, очисти грехи наша; Владыко, прости"_cp, 0},
      {S::TrinityPrayerPage, 9, " Господи, помилуй"_cp, 0},
      {S::TrinityPrayerPage, 12,
       " Слава Отцу и Сыну и Святому Духу, и ныне, и присно, и во веки веков. Аминь."_cp, 0},
      {S::LordsPrayerPage, 5,
       " Отче наш, Иже еси на Небесех! Да святится имя Твое, да приидет Царствие Твое,"_cp, 0},
      {S::LordsPrayerPage, 7,
       " днесь; и остави нам долги наша, якоже и мы оставляем должником нашим; и не"_cp, 0},
      {S::LordsPrayerPage, 8, " введи нас во искушение, но избави нас от лукавого."_cp, 0},
      {S::Psalm50Page1, 5,
       " Помилуй мя, Боже, по велицей милости Твоей, и по множеству щедрот Твоих очисти"_cp, 0},
      {S::Psalm50Page1, 13,
       " Твое от грех моих и вся беззакония моя очисти. Сердце чисто созижди во мне,"_cp, 0},
      {S::Psalm50Page1, 20,
       " Жертва Богу дух сокрушен; сердце сокрушенно и смиренно Бог не уничижит."_cp, 0},
      {S::Psalm50Page2, 5, " Ублажи, Господи, благоволением Твоим Сиона, и да созиждутся стены"_cp,
       0},
      {S::Psalm50Page2, 6,
       " Иерусалимския. Тогда благоволиши жертву правды, возношение и всесожигаемая;"_cp, 0},
      {S::Psalm50Page2, 7, " тогда возложат на олтарь Твой тельцы."_cp, 0},
      {S::CreedPage, 5,
       " 1. Верую во единаго Бога Отца, Вседержителя, Творца небу и земли, видимым же"_cp, 0},
      {S::CreedPage, 14, " 6. И возшедшаго на Небеса, и седяща одесную Отца."_cp, 0},
      {S::CreedPage, 22, "12. и жизни будущаго века. Аминь."_cp, 0},
      {S::EphremPrayerPage, 5,
       " Господи и Владыко живота моего, дух праздности, уныния, любоначалия и"_cp, 0},
      {S::EphremPrayerPage, 7,
       " Дух же целомудрия, смиренномудрия, терпения и любве даруй ми, рабу Твоему."_cp, 0},
      {S::EphremPrayerPage, 9, " яко благословен еси во веки веков. Аминь."_cp, 0},
      {S::EndingPrayersPage, 5,
       " Достойно есть яко воистинну блажити Тя Богородицу, Присноблаженную и"_cp, 0},
      {S::EndingPrayersPage, 13,
       " Слава Отцу и Сыну и Святому Духу, и ныне, и присно, и во веки веков. Аминь."_cp, 0},
      {S::EndingPrayersPage, 20,
       " преподобных и богоносных отец наших и всех святых, помилуй нас. Аминь."_cp, 0},
      {S::PaschalIrmosPage, 5,
       " Ангел вопияше Благодатней: Чистая Дево, радуйся! И паки реку: радуйся! Твой"_cp, 0},
      {S::PaschalIrmosPage, 8,
       " Светися, светися, новый Иерусалиме, слава бо Господня на тебе возсия. Ликуй"_cp, 0},
      {S::PaschalIrmosPage, 10, " Рождества Твоего."_cp, 0},
      {S::FeastsPage, 5,
       " Для расчета дня православной ПАСХИ воспользуйтесь соответствующим пунктом в"_cp, 0},
      {S::FeastsPage, 13, " Вознесение Господне                     40-й день после Пасхи."_cp, 0},
      {S::FeastsPage, 20, " Введение во храм Пресвятой Богородицы    4 декабря"_cp, 0},
      {S::BaptismPage, 5,
       " Таинство, в котором верующий, при троекратном погружении тела в воду с"_cp, 0},
      {S::BaptismPage, 6,
       " призыванием Бога Отца, Сына и Св. Духа, умирает для жизни греховной, и"_cp, 0},
      {S::BaptismPage, 7, " возрождается от Св. Духа в жизнь святую."_cp, 0},
      {S::ChrismationPage, 5,
       " Таинство, в котором верующему, при помазании освященным миром частей тела во"_cp, 0},
      {S::ChrismationPage, 6,
       " имя Св. Духа, подаются дары Св. Духа, укрепление в жизни духовной."_cp, 0},
      {S::EucharistPage, 5,
       " Таинство, в котором верующий под видом хлеба и вина вкушает тело и кровь"_cp, 0},
      {S::EucharistPage, 6, " Христову для вечной жизни."_cp, 0},
      {S::ConfessionPage, 5,
       " Таинство, в котором исповедующий свои грехи, при видимом прощении от"_cp, 0},
      {S::ConfessionPage, 6,
       " священника, невидимо разрешается от грехов самим Иисусом Христом."_cp, 0},
      {S::OrdinationPage, 5,
       " Таинство, в котором Св. Дух, через рукоположение епископа, поставляет"_cp, 0},
      {S::OrdinationPage, 6,
       " правильно избранного христианина свершать таинства и пасти стадо Христово."_cp, 0},
      {S::MarriagePage, 5,
       " Таинство, в котором при свободном перед священником и церковью обещании"_cp, 0},
      {S::MarriagePage, 7,
       " образу духовного союза Иисуса Христа с церковью и испрашивается им благодать"_cp, 0},
      {S::MarriagePage, 8, " единодушия и благословение рождать и воспитывать детей."_cp, 0},
      {S::UnctionPage, 5,
       " Таинство, в котором при помазании тела елеем призывается на больного благодать"_cp, 0},
      {S::UnctionPage, 6, " Божия, исцеляющая немощи душевные и телесные."_cp, 0},
      {S::TroparionPage1, 5,
       " Рождество Твое, Христе Боже наш, возсия мирови свет разума: в нем бо звездам"_cp, 0},
      {S::TroparionPage1, 6,
       " служащии, звездою учахуся, Тебе кланятися, Солнцу правды, и Тебе ведети с"_cp, 0},
      {S::TroparionPage1, 7, " высоты Востока. Господи, слава Тебе."_cp, 0},
      {S::TroparionPage2, 5,
       " Во Иордане крещающуся Тебе, Господи, Троическое явися поклонение: Родителев "_cp, 0},
      {S::TroparionPage2, 7,
       " голубине, извествоваше словесе утверждение. Явлейся Христе Боже, и мир"_cp, 0},
      {S::TroparionPage2, 8, " просвещей, слава Тебе."_cp, 0},
      {S::TroparionPage3, 5,
       " Радуйся, Благодатная Богородице Дево, из Тебе бо возсия Солнце правды, Христос"_cp, 0},
      {S::TroparionPage3, 6,
       " Бог наш, просвещаяй сущия во тьме. Веселися и ты, старче праведный, приемый во"_cp, 0},
      {S::TroparionPage3, 7, " объятия Свободителя душ наших, дарующаго нам воскресение."_cp, 0},
      {S::TroparionPage4, 5,
       " Днесь спасения нашего главизна, и еже от века таинства явление: Сын Божий Сын"_cp, 0},
      {S::TroparionPage4, 6,
       " Девы бывает, и Гавриил благодать благовествует. Темже и мы с ним Богородице"_cp, 0},
      {S::TroparionPage4, 7, " возопиим: радуйся, Благодатная, Господь с Тобою. "_cp, 0},
      {S::TroparionPage5, 5,
       " Общее воскресение прежде Твоея страсти уверяя, из мертвых воздвигл еси Лазаря,"_cp, 0},
      {S::TroparionPage5, 6,
       " Христе Боже, темже и мы яко отроцы победы знамения носяще, Тебе победителю"_cp, 0},
      {S::TroparionPage5, 7,
       " смерти вопием: осанна в вышних, благословен Грядый во имя Господне. "_cp, 0},
      {S::TroparionPage6, 5,
       " Вознеслся еси во славе, Христе Боже наш, радость сотворивый учеником"_cp, 0},
      {S::TroparionPage6, 6,
       " обетованием Святаго Духа, извещенным им бывшим благословением, яко Ты еси Сын"_cp, 0},
      {S::TroparionPage6, 7, " Божий, Избавитель мира. "_cp, 0},
      {S::TroparionPage7, 5,
       " Благословен еси, Христе Боже наш, иже премудры ловцы явлей, ниспослав им Духа"_cp, 0},
      {S::TroparionPage7, 6, " Святаго, и теми уловлей вселенную, Человеколюбче, слава Тебе. "_cp,
       0},
      {S::TroparionPage8, 5,
       " Преобразился еси на горе, Христе Боже, показавый учеником Твоим славу Твою,"_cp, 0},
      {S::TroparionPage8, 6,
       " якоже можаху: да возсияет и нам грешным свет Твой присносущный, молитвами"_cp, 0},
      {S::TroparionPage8, 7, " Богородицы, Светодавче, Слава Тебе."_cp, 0},
      {S::TroparionPage9, 5,
       " В рождестве девство сохранила еси, во успении мира не оставила еси,"_cp, 0},
      {S::TroparionPage9, 6,
       " Богородице: преставилася еси к животу, Мати сущи Живота, и молитвами Твоими"_cp, 0},
      {S::TroparionPage9, 7, " избавляеши от смерти души наша. "_cp, 0},
      {S::TroparionPage10, 5,
       " Рождество Твое, Богородице Дево, радость возвести всей вселенней: из Тебе бо"_cp, 0},
      {S::TroparionPage10, 6,
       " возсия Солнце правды Христос Бог наш, и разрушив клятву, даде благословение,"_cp, 0},
      {S::TroparionPage10, 7, " и упразднив смерть, дарова нам живот вечный."_cp, 0},
      {S::TroparionPage11, 5,
       " Спаси, Господи, люди Твоя и благослови достояние Твое, победы православным"_cp, 0},
      {S::TroparionPage11, 6,
       " христианом на сопротивныя даруя, и Твое сохраняя Крестом Твоим жительство. "_cp, 0},
      {S::TroparionPage12, 5,
       " Днесь благоволения Божия предображение и человеков спасения проповедание,"_cp, 0},
      {S::TroparionPage12, 6,
       " в храме Божии ясно Дева является и Христа всем предвозвещает. Той и мы"_cp, 0},
      {S::TroparionPage12, 7, " велегласно возопиим: радуйся, смотрения Зиждителева исполнение."_cp,
       0},
      {S::TroparionPage13, 5,
       " Апостоле, Христу Богу возлюбленне, ускори избавити люди безответны; приемлет"_cp, 0},
      {S::TroparionPage13, 6,
       " тя припадающа Иже падша на перси приемый, Егоже моли, Богослове, и належащую"_cp, 0},
      {S::TroparionPage13, 7, " мглу языков разгнати, прося нам мира и велия милости."_cp, 0},
      {S::TroparionPage14, 5,
       " Ревнителя Илию нравы подражая, Крестителю правыми стезями последуя, отче"_cp, 0},
      {S::TroparionPage14, 6,
       " Антоние, пустыни был еси житель, и вселенную утвердил еси молитвами твоими."_cp, 0},
      {S::TroparionPage14, 7, " Темже моли Христа Бога спастися душам нашим."_cp, 0},
  };
  for (const auto& tc : cases) {
    const ScreenModel m = Drawn(tc.screen);
    ExpectText(m, tc.row, 1, tc.text, tc.color);
    EXPECT_EQ(m.RowText(tc.row).substr(tc.text.size()), std::string(80 - tc.text.size(), ' '))
        << tc.screen << ", row " << tc.row;
  }
}

TEST(ReaderTexts, RowsThatStayBlank) {
  const struct {
    S screen;
    std::vector<int> rows;
  } cases[] = {
      {S::OldTestamentPage1, {4, 21, 22}},
      {S::HolySpiritPrayerPage, {8, 9, 13, 22}},
      {S::TrisagionPage, {8, 10}},
      {S::TrinityPrayerPage, {7, 11, 13}},
      {S::EndingPrayersPage, {9, 12, 14, 18, 21, 22}},
      {S::PaschalIrmosPage, {7, 11}},
      {S::FeastsPage, {7, 21, 22}},
      {S::MarriagePage, {9, 22}},
      {S::TroparionPage0, {11, 22}},
      {S::CommandmentsMenu, {7, 22}},
      {S::SacramentsMenu, {12, 22}},
  };
  for (const auto& tc : cases) {
    const ScreenModel m = Drawn(tc.screen);
    for (const int row : tc.rows) ExpectBlankRow(m, row);
    ExpectBlankRow(m, 24);
    ExpectBlankRow(m, 25);
  }
}

TEST(ReaderTexts, HolySpiritNoteQuotesTropariBetweenGraveAccentAndApostrophe) {
  const ScreenModel m = Drawn(S::HolySpiritPrayerPage);
  const std::string row = m.RowText(11);
  EXPECT_EQ(row.find_last_not_of(' '), 74U) << "the note line has 75 characters";
  EXPECT_EQ(m.At(11, 41).ch, 96);
  ExpectText(m, 11, 42, "Тропари"_cp, 5);
  EXPECT_EQ(m.At(11, 49).ch, 39);
  EXPECT_EQ(m.At(11, 41).fg, 5);
  EXPECT_EQ(m.At(11, 49).fg, 5);
  ExpectText(m, 10, 1, " Примечание:"_cp, 5);
  ExpectText(m, 7, 1, " всякия скверны, и спаси, Блаже, души наша."_cp, 0);
}

TEST(ReaderTexts, FeastsTableColumns) {
  const ScreenModel m = Drawn(S::FeastsPage);
  // The longest name ends at column 39; dates start at column 42, a one-digit day at 43.
  ExpectText(m, 8, 34, "Христа   7 января"_cp, 0);
  EXPECT_EQ(m.At(8, 42).ch, ' ');
  ExpectText(m, 9, 42, "19 января"_cp, 0);
  ExpectText(m, 12, 42, "воскресенье 6-й недели Великого поста"_cp, 0);
  ExpectText(m, 13, 42, "40-й день после Пасхи."_cp, 0);
  ExpectText(m, 20, 43, "4 декабря"_cp, 0);
  // The Exaltation of the Cross takes two rows: the second begins with 24 blanks.
  ExpectText(m, 18, 1, " Воздвижение Честного и Животворящего"_cp, 0);
  ExpectText(m, 19, 1, std::string(24, ' '), 0);
  ExpectText(m, 19, 25, "Креста Господня  27 сентября"_cp, 0);
  ExpectText(m, 5, 1, " Для расчета дня православной ПАСХИ"_cp, 0);
  ExpectText(m, 6, 1, " главном меню."_cp, 0);
}

TEST(ReaderTexts, LongLinesAndLastRows) {
  // The Creed fills rows 5 to 22, directly above the hint.
  const ScreenModel creed = Drawn(S::CreedPage);
  ExpectText(creed, 22, 1, "12. и жизни будущаго века. Аминь."_cp, 0);
  ExpectText(creed, 23, 55, "[esc - возврат, q - выход]"_cp, 1);
  // The Easter troparion: two lines three times over, the long one of 76 characters.
  const ScreenModel easter = Drawn(S::TroparionPage0);
  for (const int row : {5, 7, 9}) {
    EXPECT_EQ(easter.RowText(row).find_last_not_of(' '), 75U) << row;
    ExpectText(easter, row, 1, " Христос воскресе"_cp, 0);
  }
  for (const int row : {6, 8, 10}) ExpectText(easter, row, 1, " даровав."_cp, 0);
  // The rule of the Unction page is one hyphen longer than its title and reaches column 51.
  const ScreenModel unction = Drawn(S::UnctionPage);
  EXPECT_EQ(unction.RowText(2).find_last_not_of(' '), 49U);
  EXPECT_EQ(unction.At(3, 51).ch, '-');
  EXPECT_EQ(unction.At(3, 52).ch, ' ');
  // The first pages of the two-page texts show the continuation hint, ending at column 79.
  for (const S first : {S::OldTestamentPage1, S::Psalm50Page1}) {
    const ScreenModel m = Drawn(first);
    ExpectText(m, 23, 37, "[n - продолжение, esc - возврат, q - выход]"_cp, 1);
    EXPECT_EQ(m.At(23, 80).ch, ' ');
  }
}

TEST(ReaderTexts, TrailingBlanksAreWrittenAsPartOfTheirLines) {
  // A written blank carries the line's colour; the cell after it stays as the clear left it.
  const struct {
    S screen;
    int row;
    int length;
  } cases[] = {
      {S::CreedPage, 20, 51},     {S::TroparionPage2, 5, 77},  {S::TroparionPage4, 7, 50},
      {S::TroparionPage5, 7, 69}, {S::TroparionPage6, 7, 25},  {S::TroparionPage7, 6, 63},
      {S::TroparionPage9, 7, 33}, {S::TroparionPage11, 6, 76},
  };
  for (const auto& tc : cases) {
    const ScreenModel m = Drawn(tc.screen);
    EXPECT_EQ(m.At(tc.row, tc.length).ch, ' ') << tc.screen;
    EXPECT_NE(m.At(tc.row, tc.length - 1).ch, ' ') << tc.screen;
    EXPECT_EQ(m.At(tc.row, tc.length).fg, 0) << tc.screen << ": the trailing blank is missing";
    EXPECT_NE(m.At(tc.row, tc.length + 1).fg, 0) << tc.screen << ": one blank too many";
  }
}

}  // namespace
}  // namespace orandelum
