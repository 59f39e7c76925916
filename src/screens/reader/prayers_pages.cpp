// The prayers menu and its ten pages (Psalm 50 on two).

#include "core/cp866.hpp"
#include "screens/reader/catalog.hpp"

namespace orandelum {

using namespace literals;

namespace {

constexpr KeyTarget kPrayersMenuKeys[] = {
    {kEsc, ScreenName::MainMenu},         {'1', ScreenName::HolySpiritPrayerPage},
    {'2', ScreenName::TrisagionPage},     {'3', ScreenName::TrinityPrayerPage},
    {'4', ScreenName::LordsPrayerPage},   {'5', ScreenName::Psalm50Page1},
    {'6', ScreenName::CreedPage},         {'7', ScreenName::EphremPrayerPage},
    {'8', ScreenName::EndingPrayersPage}, {'9', ScreenName::PaschalIrmosPage},
    {'Q', ScreenName::ExitScreen},        {'q', ScreenName::ExitScreen},
};

constexpr KeyTarget kPrayerPageKeys[] = {
    {kEsc, ScreenName::PrayersMenu},
    {'Q', ScreenName::ExitScreen},
    {'q', ScreenName::ExitScreen},
};

constexpr KeyTarget kPsalm50Page1Keys[] = {
    {kEsc, ScreenName::PrayersMenu}, {'N', ScreenName::Psalm50Page2},
    {'n', ScreenName::Psalm50Page2}, {'Q', ScreenName::ExitScreen},
    {'q', ScreenName::ExitScreen},
};

constexpr KeyTarget kPsalm50Page2Keys[] = {
    {kEsc, ScreenName::Psalm50Page1},
    {'Q', ScreenName::ExitScreen},
    {'q', ScreenName::ExitScreen},
};

constexpr MenuItem kPrayersMenuItems[] = {
    {"1. Молитва Святому Духу"_cp},
    {"2. Трисвятое"_cp},
    {"3. Молитва ко Пресвятой Троице"_cp},
    {"4. Молитва Господня"_cp},
    {"5. Псалом 50"_cp},
    {"6. Символ веры"_cp},
    {"7. Молитва св. Ефрема Сирина"_cp},
    {"8. Окончание молитв"_cp},
    {"9. Припев и ирмос 9-й песни пасхального канона"_cp},
};

constexpr std::string_view kHolySpiritPrayerPageLines1[] = {
    " Царю Небесный, Утешителю, Душе истины, иже везде сый и вся исполняяй,"_cp,
    " Сокровище благих и жизни Подателю, прииди и вселися в ны, и очисти ны от"_cp,
    " всякия скверны, и спаси, Блаже, души наша."_cp,
};
constexpr std::string_view kHolySpiritPrayerPageLines2[] = {
    " Примечание: от ПАСХИ до Вознесения вместо этой молитвы читается"_cp,
    " соответствующий тропарь (см. в разделе `Тропари'). От Вознесения до Троицы"_cp,
    " молитва Святому Духу не читается."_cp,
};
constexpr Block kHolySpiritPrayerPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kHolySpiritPrayerPageLines1},
    {.start_row = 10, .color = kNoteColor, .lines = kHolySpiritPrayerPageLines2},
};

constexpr std::string_view kTrisagionPageLines[] = {
    " Святый Боже, Святый Крепкий, Святый Безсмертный, помилуй нас"_cp,
    " Святый Боже, Святый Крепкий, Святый Безсмертный, помилуй нас"_cp,
    " Святый Боже, Святый Крепкий, Святый Безсмертный, помилуй нас."_cp,
    ""_cp,
    " Слава Отцу и Сыну и Святому Духу, и ныне, и присно, и во веки веков. Аминь."_cp,
};
constexpr Block kTrisagionPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTrisagionPageLines},
};

constexpr std::string_view kTrinityPrayerPageLines[] = {
    " Пресвятая Троице, помилуй нас; Господи, очисти грехи наша; Владыко, прости"_cp,
    " беззакония наша, Святый, посети и исцели немощи наша, имене Твоего ради."_cp,
    ""_cp,
    " Господи, помилуй"_cp,
    " Господи, помилуй"_cp,
    " Господи, помилуй."_cp,
    ""_cp,
    " Слава Отцу и Сыну и Святому Духу, и ныне, и присно, и во веки веков. Аминь."_cp,
};
constexpr Block kTrinityPrayerPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kTrinityPrayerPageLines},
};

constexpr std::string_view kLordsPrayerPageLines[] = {
    " Отче наш, Иже еси на Небесех! Да святится имя Твое, да приидет Царствие Твое,"_cp,
    " да будет воля Твоя, яко на небеси, и на земли. Хлеб наш насущный даждь нам"_cp,
    " днесь; и остави нам долги наша, якоже и мы оставляем должником нашим; и не"_cp,
    " введи нас во искушение, но избави нас от лукавого."_cp,
};
constexpr Block kLordsPrayerPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kLordsPrayerPageLines},
};

constexpr std::string_view kPsalm50Page1Lines[] = {
    " Помилуй мя, Боже, по велицей милости Твоей, и по множеству щедрот Твоих очисти"_cp,
    " беззаконие мое. Наипаче омый мя от беззакония моего, и от греха моего очисти"_cp,
    " мя; яко беззаконие мое аз знаю, и грех мой предо мною есть выну. Тебе Единому"_cp,
    " согреших и лукавое пред Тобою сотворих; яко да оправдишися во словесех Твоих,"_cp,
    " и победиши внегда судити Ти. Се бо в беззакониих зачат есмь, и во гресех роди"_cp,
    " мя мати моя. Се бо истину возлюбил еси; безвестная и тайная премудрости Твоея"_cp,
    " явил ми еси. Окропиши мя иссопом, и очищуся; омыеши мя, и паче снега убелюся."_cp,
    " Слуху моему даси радость и веселие; возрадуются кости смиренныя. Отврати лице"_cp,
    " Твое от грех моих и вся беззакония моя очисти. Сердце чисто созижди во мне,"_cp,
    " Боже, и дух прав обнови во утробе моей. Не отвержи мене от лица Твоего и Духа"_cp,
    " Твоего Святаго не отыми от мене. Воздаждь ми радость спасения Твоего и Духом"_cp,
    " Владычним утверди мя. Научу беззаконныя путем Твоим, и нечестивии к Тебе"_cp,
    " обратятся. Избави мя от кровей, Боже, Боже спасения моего; возрадуется язык"_cp,
    " мой правде Твоей. Господи, устне мои отверзеши, и уста возвестят хвалу Твою."_cp,
    " Яко аще бы восхотел еси жертвы, дал бых убо: всесожжения не благоволиши."_cp,
    " Жертва Богу дух сокрушен; сердце сокрушенно и смиренно Бог не уничижит."_cp,
};
constexpr Block kPsalm50Page1Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kPsalm50Page1Lines},
};

constexpr std::string_view kPsalm50Page2Lines[] = {
    " Ублажи, Господи, благоволением Твоим Сиона, и да созиждутся стены"_cp,
    " Иерусалимския. Тогда благоволиши жертву правды, возношение и всесожигаемая;"_cp,
    " тогда возложат на олтарь Твой тельцы."_cp,
};
constexpr Block kPsalm50Page2Body[] = {
    {.start_row = 5, .color = kContentColor, .lines = kPsalm50Page2Lines},
};

constexpr std::string_view kCreedPageLines[] = {
    " 1. Верую во единаго Бога Отца, Вседержителя, Творца небу и земли, видимым же"_cp,
    "    всем и невидимым."_cp,
    " 2. И во единаго Господа Иисуса Христа, Сына Божия, Единороднаго, Иже от Отца"_cp,
    "    рожденнаго прежде всех век; Света от Света, Бога Истинна от Бога Истинна,"_cp,
    "    рожденна, несотворенна, Единосущна Отцу, Имже вся быша."_cp,
    " 3. Нас ради человек и нашего ради спасения сшедшаго с Небес и воплотившагося"_cp,
    "    от Духа Свята и Марии Девы, и вочеловечшася."_cp,
    " 4. Распятаго же за ны при Понтийстем Пилате, и страдавша, и погребенна."_cp,
    " 5. И воскресшаго в третий день по Писанием."_cp,
    " 6. И возшедшаго на Небеса, и седяща одесную Отца."_cp,
    " 7. И паки грядущаго со славою судити живым и мертвым, Егоже Царствию не будет"_cp,
    "    конца."_cp,
    " 8. И в Духа Святаго, Господа, Животворящаго, Иже от Отца исходящаго, Иже со"_cp,
    "    Отцем и Сыном спокланяема и сславима, глаголавшаго пророки."_cp,
    " 9. Во Едину Святую, Соборную и Апостольскую Церковь."_cp,
    "10. Исповедую едино крещение во оставление грехов. "_cp,
    "11. Чаю воскресения мертвых,"_cp,
    "12. и жизни будущаго века. Аминь."_cp,
};
constexpr Block kCreedPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kCreedPageLines},
};

constexpr std::string_view kEphremPrayerPageLines[] = {
    " Господи и Владыко живота моего, дух праздности, уныния, любоначалия и"_cp,
    " празднословия не даждь ми."_cp,
    " Дух же целомудрия, смиренномудрия, терпения и любве даруй ми, рабу Твоему."_cp,
    " Ей, Господи Царю, даруй ми зрети моя прегрешения и не осуждати брата моего,"_cp,
    " яко благословен еси во веки веков. Аминь."_cp,
};
constexpr Block kEphremPrayerPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kEphremPrayerPageLines},
};

constexpr std::string_view kEndingPrayersPageLines1[] = {
    " Достойно есть яко воистинну блажити Тя Богородицу, Присноблаженную и"_cp,
    " пренепорочную и Матерь Бога нашего. Честнейшую Херувим и славнейшую без"_cp,
    " сравнения Серафим, без истления Бога Слова рождшую, сущую Богородицу, Тя"_cp,
    " величаем."_cp,
};
constexpr std::string_view kEndingPrayersPageLines2[] = {
    " Примечание: от ПАСХИ до Вознесения вместо этой молитвы читается припев и ирмос"_cp,
    " 9-й песни пасхального канона."_cp,
};
constexpr std::string_view kEndingPrayersPageLines3[] = {
    " Слава Отцу и Сыну и Святому Духу, и ныне, и присно, и во веки веков. Аминь."_cp,
    ""_cp,
    " Господи, помилуй"_cp,
    " Господи, помилуй"_cp,
    " Господи, помилуй."_cp,
    ""_cp,
    " Господи Иисусе Христе, Сыне Божий, молитв ради Пречистыя Твоея Матере,"_cp,
    " преподобных и богоносных отец наших и всех святых, помилуй нас. Аминь."_cp,
};
constexpr Block kEndingPrayersPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kEndingPrayersPageLines1},
    {.start_row = 10, .color = kNoteColor, .lines = kEndingPrayersPageLines2},
    {.start_row = 13, .color = kContentColor, .lines = kEndingPrayersPageLines3},
};

constexpr std::string_view kPaschalIrmosPageLines[] = {
    " Ангел вопияше Благодатней: Чистая Дево, радуйся! И паки реку: радуйся! Твой"_cp,
    " Сын воскресе тридневен от гроба и мертвыя воздвигнувый; людие, веселитеся!"_cp,
    ""_cp,
    " Светися, светися, новый Иерусалиме, слава бо Господня на тебе возсия. Ликуй"_cp,
    " ныне и веселися, Сионе. Ты же, Чистая, красуйся, Богородице, о восстании"_cp,
    " Рождества Твоего."_cp,
};
constexpr Block kPaschalIrmosPageBody[] = {
    {.start_row = 5, .color = kContentColor, .lines = kPaschalIrmosPageLines},
};

constexpr MenuRecord kMenus[] = {
    {
        .name = ScreenName::PrayersMenu,
        .title = "Молитвы:"_cp,
        .title_column = 37,
        .rule = "--------"_cp,
        .item_column = 22,
        .items = kPrayersMenuItems,
        .hint = Hint::kSubmenu,
        .keys = kPrayersMenuKeys,
    },
};

constexpr PageRecord kPages[] = {
    {
        .name = ScreenName::HolySpiritPrayerPage,
        .title = "Молитва Святому Духу"_cp,
        .title_column = 30,
        .rule = "--------------------"_cp,
        .body = kHolySpiritPrayerPageBody,
        .hint = Hint::kPage,
        .keys = kPrayerPageKeys,
    },
    {
        .name = ScreenName::TrisagionPage,
        .title = "Трисвятое"_cp,
        .title_column = 36,
        .rule = "---------"_cp,
        .body = kTrisagionPageBody,
        .hint = Hint::kPage,
        .keys = kPrayerPageKeys,
    },
    {
        .name = ScreenName::TrinityPrayerPage,
        .title = "Молитва ко Пресвятой Троице"_cp,
        .title_column = 27,
        .rule = "---------------------------"_cp,
        .body = kTrinityPrayerPageBody,
        .hint = Hint::kPage,
        .keys = kPrayerPageKeys,
    },
    {
        .name = ScreenName::LordsPrayerPage,
        .title = "Молитва Господня"_cp,
        .title_column = 32,
        .rule = "----------------"_cp,
        .body = kLordsPrayerPageBody,
        .hint = Hint::kPage,
        .keys = kPrayerPageKeys,
    },
    {
        .name = ScreenName::Psalm50Page1,
        .title = "Псалом 50 [начало]"_cp,
        .title_column = 31,
        .rule = "------------------"_cp,
        .body = kPsalm50Page1Body,
        .hint = Hint::kContinue,
        .keys = kPsalm50Page1Keys,
    },
    {
        .name = ScreenName::Psalm50Page2,
        .title = "Псалом 50 [окончание]"_cp,
        .title_column = 31,
        .rule = "---------------------"_cp,
        .body = kPsalm50Page2Body,
        .hint = Hint::kPage,
        .keys = kPsalm50Page2Keys,
    },
    {
        .name = ScreenName::CreedPage,
        .title = "Символ веры"_cp,
        .title_column = 35,
        .rule = "-----------"_cp,
        .body = kCreedPageBody,
        .hint = Hint::kPage,
        .keys = kPrayerPageKeys,
    },
    {
        .name = ScreenName::EphremPrayerPage,
        .title = "Молитва св. Ефрема Сирина"_cp,
        .title_column = 28,
        .rule = "-------------------------"_cp,
        .body = kEphremPrayerPageBody,
        .hint = Hint::kPage,
        .keys = kPrayerPageKeys,
    },
    {
        .name = ScreenName::EndingPrayersPage,
        .title = "Окончание молитв"_cp,
        .title_column = 32,
        .rule = "----------------"_cp,
        .body = kEndingPrayersPageBody,
        .hint = Hint::kPage,
        .keys = kPrayerPageKeys,
    },
    {
        .name = ScreenName::PaschalIrmosPage,
        .title = "Припев и ирмос 9-й песни пасхального канона"_cp,
        .title_column = 20,
        .rule = "-------------------------------------------"_cp,
        .body = kPaschalIrmosPageBody,
        .hint = Hint::kPage,
        .keys = kPrayerPageKeys,
    },
};

}  // namespace

extern const ReaderRecords kPrayersRecords{.menus = kMenus, .pages = kPages};
}  // namespace orandelum
