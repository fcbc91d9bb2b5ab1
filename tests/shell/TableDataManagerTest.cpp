/*
 * Checks how text tables turn into lists of rows and how the game looks things up in them. The
 * fixture writes small tables into a temporary folder, points the resource root there, runs one
 * loader and compares the rows, the log lines and the stored language. Further tests without the
 * fixture load the shipped tables under the normal root and hold them against the positions and
 * text indices the game uses. The resource root, the settings, the preference store and the advert
 * total are shared static state, so the fixture sets them before each test and puts the root and
 * settings back afterwards.
 */
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "shell/TextTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Language = TableDataManager::Language;

namespace {

// A scene with the table manager, a resource folder of our own and an empty store.
class TableDataManagerTest : public ::testing::Test {
protected:
    // The passphrases must be in the settings before ReloadKeys, so that the language tests write
    // and read their store with these keys. The process id in the folder name keeps test processes
    // running side by side apart. The advert total is static and would otherwise carry over from
    // an earlier test.
    void SetUp() override {
        saved_ = engine::Settings::All();
        engine::Settings::Set({{"store", {{"keyPassphrase", "table key phrase"},
                                          {"valuePassphrase", "table value phrase"},
                                          {"salt", "0123456789abcdef"}}}});
        SecurityPlayerPrefs::ReloadKeys();
        dir_ = fs::temp_directory_path() / ("m3_tables_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Table");
        engine::PlayerPrefs::Open(dir_ / "prefs.db");
        engine::PlayerPrefs::DeleteAll();
        oldRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(dir_);
        tables = TableDataManager::Instance();
        ADPresentData::total_prob = 0;
    }
    // The store is closed before its folder is deleted, because prefs.db lies inside it. The keys
    // are reloaded last, once the old settings are back.
    void TearDown() override {
        engine::Resources::SetRoot(oldRoot_);
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
        engine::Settings::Set(saved_);
        SecurityPlayerPrefs::ReloadKeys();
    }
    // Binary mode keeps "\r\n" and "\n" exactly as the case spells them. The temporary stream
    // closes at the end of the statement, so a loader called next finds the whole text; a second
    // write under the same name replaces the first.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "Table" / (name + ".txt"), std::ios::binary) << text;
    }

    // Built before SetUp and destroyed after TearDown, so an engine exists for as long as the
    // tests use the table manager.
    engine::Engine engine;
    TableDataManager* tables = nullptr;
    nlohmann::json saved_;
    fs::path dir_, oldRoot_;
};

// The gateway table, read as (index, stage, needstar, theme) rows, over the format's rules.
TEST_F(TableDataManagerTest, FormatRules) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::array<int, 4>> rows;
        bool logsError;
    };
    // Reading goes line by line and ends at the end of the text, at an empty line or at the first
    // bad row; just the last of these logs an error. Rows read before that point stay, so "5|6|7"
    // with its missing field costs that row and the good "9|9|9|9" after it, but not "1|2|3|4". A
    // line holding just a carriage return is not empty: it counts as a row that is too short.
    const Case cases[] = {
        {"trailing line feed reads every row", "1|2|3|4\n5|6|7|8\n", {{1, 2, 3, 4}, {5, 6, 7, 8}}, false},
        {"no final line feed", "1|2|3|4\n5|6|7|8", {{1, 2, 3, 4}, {5, 6, 7, 8}}, false},
        {"empty line ends the table", "1|2|3|4\n\n5|6|7|8\n", {{1, 2, 3, 4}}, false},
        {"blank, sign and carriage return around numbers", "3|12| 4|7\r\n-1|+2|3 |4\r\n", {{3, 12, 4, 7}, {-1, 2, 3, 4}}, false},
        {"a carriage return alone is no empty line", "1|2|3|4\n\r\n5|6|7|8\n", {{1, 2, 3, 4}}, true},
        {"extra fields are ignored", "1|2|3|4|x|y\n", {{1, 2, 3, 4}}, false},
        {"short line stops, earlier rows stay", "1|2|3|4\n5|6|7\n9|9|9|9\n", {{1, 2, 3, 4}}, true},
        {"a field that is no number stops", "1|2|3|4\n5|six|7|8\n", {{1, 2, 3, 4}}, true},
        {"a number out of int range stops", "1|2|3|99999999999\n", {}, true},
        {"empty text reads nothing", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager and loaders append, so rows of the previous case would spoil
        // the count.
        tables->m_GateWay.clear();
        Write("1_gateway", c.text);
        engine::LogCapture log;
        tables->Load_GateWay();
        // A fatal check, because the loop below indexes both lists by the same position.
        ASSERT_EQ(tables->m_GateWay.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const GateWay& g = tables->m_GateWay[i];
            EXPECT_EQ((std::array<int, 4>{g.index, g.stage, g.needstar, g.theme}), c.rows[i]);
        }
        EXPECT_EQ(log.Contains("Load_GateWay"), c.logsError);
    }
}

// Text fields are not trimmed, unlike numbers: " continue " keeps its blanks and "CODE\r" its
// carriage return, while the "5\r" at the end of that same line still reads as 5.
TEST_F(TableDataManagerTest, TextFieldsKeepWhatIsWrittenAndLoadersAppend) {
    Write("8_buyprice", "1| continue |2|300\n");
    Write("10_cp", "CODE\r|5\r\n");
    tables->Load_BuyGold();
    tables->Load_BuyGold();
    tables->Load_Cp();
    ASSERT_EQ(tables->m_buyprice.size(), 2u); // a second load appends a second copy
    EXPECT_EQ(tables->m_buyprice[0].type, " continue ");
    EXPECT_EQ(tables->m_buyprice[1].buyprice, 300);
    ASSERT_EQ(tables->m_cp.size(), 1u);
    EXPECT_EQ(tables->m_cp[0].num, "CODE\r");
    EXPECT_EQ(tables->m_cp[0].value, 5);
}

TEST_F(TableDataManagerTest, MissingTablesLogTheirLoaderAndLeaveListsEmpty) {
    struct Case {
        void (TableDataManager::*load)();
        const char* line;
    };
    // The expected texts differ in spelling and punctuation from loader to loader; they are
    // compared as they stand, so a tidied message in a loader fails here.
    const Case cases[] = {
        {&TableDataManager::Load_GateWay, "Load_GateWay"},
        {&TableDataManager::Load_GoldBox, "Load_GoldBox"},
        {&TableDataManager::Load_DailyReward, "Load_DailyReward"},
        {&TableDataManager::Load_BuyGold, "Load_BuyGold error"},
        {&TableDataManager::Load_Achivement, "Load_Achivement error"},
        {&TableDataManager::Load_Cp, "Load_cp error"},
        {&TableDataManager::Load_StartReward, "Load_starReward error"},
        {&TableDataManager::Load_LocalizingTable, "Error :0  Load_LocalizingTable"},
        {&TableDataManager::Load_Character, "Load_Character error : "},
    };
    TableDataManager* t = tables;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::LogCapture log;
        (t->*c.load)();
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        // Searching backwards from position 0 can match at the very start only, which makes this a
        // prefix test: further text after the expected part is allowed.
        EXPECT_EQ(log.Lines()[0].text.rfind(c.line, 0), 0u) << log.Lines()[0].text;
    }
    EXPECT_TRUE(tables->m_GateWay.empty());
    EXPECT_TRUE(tables->m_LocalizingData.empty());
}

// The first line has its index and ten texts, the second stops after two texts. One row is kept,
// and the number in the message is 1, where a missing table gives 0.
TEST_F(TableDataManagerTest, LocalisationErrorNamesTheLineReached) {
    Write("Text", "1|a|b|c|d|e|f|g|h|i|j\n2|a|b\n");
    engine::LogCapture log;
    tables->Load_LocalizingTable();
    EXPECT_EQ(tables->m_LocalizingData.size(), 1u);
    EXPECT_TRUE(log.Contains("Error :1  Load_LocalizingTable"));
}

// Each row stores the running sum of the weights, not its own weight: 50, then 50 + 30 = 80, then
// 80 + 20 = 100, which is also the total. A draw takes the first row whose sum is greater than it,
// so 49 still hits row 0 and 50 already hits row 1. Valid draws therefore run from 0 to the total
// minus 1.
TEST_F(TableDataManagerTest, AdPresentWeightedPick) {
    Write("14_adbonus", "0|2|line_x|50\n1|3|line_y|30\n2|5|bomb|20\n");
    tables->Load_ADPresent();
    ASSERT_EQ(tables->m_ADPresents.size(), 3u);
    EXPECT_EQ(tables->m_ADPresents[0].prob_index, 50);
    EXPECT_EQ(tables->m_ADPresents[1].prob_index, 80);
    EXPECT_EQ(tables->m_ADPresents[2].prob_index, 100);
    EXPECT_EQ(ADPresentData::total_prob, 100);
    EXPECT_EQ(tables->m_ADPresents[2].item_type, ItemType::Bomb);
    const std::pair<int, int> picks[] = {{0, 0}, {49, 0}, {50, 1}, {79, 1}, {80, 2}, {99, 2}};
    for (auto [draw, row] : picks) EXPECT_EQ(tables->GetADPresent(draw), &tables->m_ADPresents[row]) << draw;
    engine::LogCapture log;
    // A draw equal to the total lies beyond the last sum, so callers must be ready for a null
    // result.
    EXPECT_EQ(tables->GetADPresent(100), nullptr);
    EXPECT_TRUE(log.Contains("Index Not Hit"));

    // A broken table keeps the total of the last good read.
    Write("14_adbonus", "0|2|x|oops\n");
    tables->Load_ADPresent();
    EXPECT_EQ(ADPresentData::total_prob, 100);
}

// Grades match exactly, including case and blanks: "s", "S " and the empty text are worth 0. An
// unknown grade in a table, such as the "x" below, does not reject the row; that amount just
// becomes 0.
TEST_F(TableDataManagerTest, CharacterGradesBecomeAmounts) {
    const std::pair<const char*, float> grades[] = {{"S", 0.1f}, {"A", 0.07f}, {"B", 0.04f}, {"C", 0.02f},
                                                    {"D", 0.01f}, {"s", 0},    {"", 0},     {"S ", 0}};
    for (auto [grade, amount] : grades) EXPECT_EQ(TableDataManager::GetCharacterGradeAmount(grade), amount) << grade;
    Write("13_Character", "0|300|S|D|x|12|2|3000\n");
    tables->Load_Character();
    ASSERT_EQ(tables->m_characters.size(), 1u);
    const CharacterData& c = tables->m_characters[0];
    EXPECT_EQ(c.offensive_amount, 0.1f);
    EXPECT_EQ(c.defensive_amount, 0.01f);
    EXPECT_EQ(c.subsidiary_amount, 0.0f);
    EXPECT_EQ(c.buy_type, CharacterBuyType::Gold);
    EXPECT_EQ(c.buy_price, 3000);
}

// A position outside the table does not fail the caller: it gets row 0 and an error line naming
// the position. Addresses are compared to show that it is the table's own row and not a copy.
TEST_F(TableDataManagerTest, RecordPositionsOutsideATableReadRowZero) {
    Write("11_freecoin", "0|300|0|1|50\n1|600|1|2|1\n");
    tables->Load_FreeCoinReward();
    EXPECT_EQ(tables->FreeRewardAt(1).cooltime, 600);
    for (int bad : {-1, 2, 1000}) {
        engine::LogCapture log;
        EXPECT_EQ(&tables->FreeRewardAt(bad), &tables->m_FreeRewardlist[0]) << bad;
        EXPECT_TRUE(log.Contains("FreeReward index " + std::to_string(bad)));
    }
    // A new capture, so that the message about the empty table can only come from the call below.
    engine::LogCapture log;
    EXPECT_EQ(tables->StarRewardAt(3).value, 0); // empty table: a row of zeros
    EXPECT_TRUE(log.Contains("StarReward table is empty"));
}

// The position counts within one type and not within the table. Stage owns the rows with index 0,
// 1 and 3, so its position 2 is the row worth 50, although a Combo row lies between them. A
// position past the run, a negative one and a type without rows all give -1.
TEST_F(TableDataManagerTest, AchievementRunsByType) {
    Write("9_gpgs", "0|10|0|10\n1|20|0|30\n2|10|2|5\n3|20|0|50\n");
    tables->Load_Achivement();
    EXPECT_EQ(tables->AchievementValue(AchievementType::Stage, 0), 10);
    EXPECT_EQ(tables->AchievementValue(AchievementType::Stage, 2), 50);
    EXPECT_EQ(tables->AchievementValue(AchievementType::Stage, 3), -1);
    EXPECT_EQ(tables->AchievementValue(AchievementType::Combo, 0), 5);
    EXPECT_EQ(tables->AchievementValue(AchievementType::PVP, 0), -1);
    EXPECT_EQ(tables->AchievementValue(AchievementType::Stage, -1), -1);
}

// Codes are matched whole and with their case, so "ZH_TW" and "en-US" are unknown. An unknown or
// empty code leaves the current language as it was, yet that language is still written to the
// store.
TEST_F(TableDataManagerTest, LanguageCodesAndTheStore) {
    struct Case {
        Language before;
        const char* code;
        Language after;
    };
    const Case cases[] = {
        {Language::EN, "ko", Language::KO},    {Language::EN, "zh_TW", Language::ZH_TW},
        {Language::EN, "ZH_TW", Language::EN}, {Language::EN, "", Language::EN},
        {Language::DE, "xx", Language::DE},    {Language::KO, "ar", Language::AR},
        {Language::EN, "pl", Language::PL},    {Language::EN, "en-US", Language::EN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        tables->currentLanguage = c.before;
        // Without this the value stored by the previous case could satisfy the check below.
        SecurityPlayerPrefs::DeleteKey(TableDataManager::kLanguageKey);
        tables->LocalTextSetting(c.code);
        EXPECT_EQ(tables->currentLanguage, c.after);
        // The key is spelled out here instead of using the constant, so a changed constant, which
        // would lose the players' stored choice, fails the test. The default -1 shows up a key
        // that was not written.
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrenLanguage", -1), static_cast<int>(c.after));
    }
}

// The first argument says whether this is the first start. If so, the phone's language is taken
// and stored; if not, the store alone decides and the phone's code is ignored.
TEST_F(TableDataManagerTest, StartLanguageFollowsThePhoneOnceThenTheStore) {
    tables->currentLanguage = Language::EN;
    tables->ChooseStartLanguage(true, "ja");
    EXPECT_EQ(tables->currentLanguage, Language::JA);

    // Put back to English, so that Japanese below can only have come from the store.
    tables->currentLanguage = Language::EN;
    tables->ChooseStartLanguage(false, "de"); // a later start ignores the phone
    EXPECT_EQ(tables->currentLanguage, Language::JA);

    SecurityPlayerPrefs::DeleteKey("CurrenLanguage");
    tables->ChooseStartLanguage(false, "en");
    EXPECT_EQ(tables->currentLanguage, Language::KO); // nothing stored: Korean

    // A stored number that stands for no language is treated like a missing one: Korean, plus an
    // error line with the number.
    SecurityPlayerPrefs::SetInt("CurrenLanguage", 42);
    engine::LogCapture log;
    tables->ChooseStartLanguage(false, "en");
    EXPECT_EQ(tables->currentLanguage, Language::KO);
    EXPECT_TRUE(log.Contains("CurrenLanguage index 42"));

    tables->currentLanguage = Language::EN;
    tables->ChooseStartLanguage(true, "hr"); // unknown phone language: English, stored
    EXPECT_EQ(tables->currentLanguage, Language::EN);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrenLanguage", -1), 1);
}

TEST_F(TableDataManagerTest, LocalizedTextByLanguage) {
    // Index 7 is written twice on purpose: the lookup returns the first row that matches, so
    // "second" must not appear. The ten columns after the index follow the order of the first ten
    // cases. HI, PL and the invalid value 77 have no column and fall back to English.
    Write("Text", "7|ko7|en7|ja7|tw7|cn7|de7|fr7|ru7|sp7|ar7\n7|second|second|x|x|x|x|x|x|x|x\n");
    tables->Load_LocalizingTable();
    const std::pair<Language, const char*> cases[] = {
        {Language::KO, "ko7"}, {Language::EN, "en7"}, {Language::JA, "ja7"}, {Language::ZH_TW, "tw7"},
        {Language::ZH_CN, "cn7"}, {Language::DE, "de7"}, {Language::FR, "fr7"}, {Language::RU, "ru7"},
        {Language::SP, "sp7"}, {Language::AR, "ar7"}, {Language::HI, "en7"}, {Language::PL, "en7"},
        {static_cast<Language>(77), "en7"}};
    for (auto [language, text] : cases) {
        tables->currentLanguage = language;
        EXPECT_EQ(tables->GetLocalizeText(7), text) << static_cast<int>(language);
    }
    // An index without a row gives a fixed placeholder text instead of an empty one, and exactly
    // one error line per lookup.
    engine::LogCapture log;
    EXPECT_EQ(tables->GetLocalizeText(8), "NULL Data");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "8 : Localizing Data NULL");
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

} // namespace

namespace {

// The tables the game ships: every loader reads its table to the end, and the rows the
// screens index by position are there.
TEST(ShippedTables, LoadWholeAndHoldTheRowsTheScreensRead) {
    // No fixture here: the resource root is left alone, so the loaders read the real tables.
    engine::Engine engine;
    TableDataManager* t = TableDataManager::Instance();
    engine::LogCapture log;
    // One capture spans all the loaders, so an error line from any of them fails the check that
    // follows, with its text shown.
    for (auto load : {&TableDataManager::Load_GateWay, &TableDataManager::Load_GoldBox, &TableDataManager::Load_Shop,
                      &TableDataManager::Load_DailyReward, &TableDataManager::Load_FoodTruck,
                      &TableDataManager::Load_MissionGold, &TableDataManager::Load_BuyGold,
                      &TableDataManager::Load_Achivement, &TableDataManager::Load_Cp,
                      &TableDataManager::Load_FreeCoinReward, &TableDataManager::Load_FreeBoxReward,
                      &TableDataManager::Load_ADPresent, &TableDataManager::Load_StartReward,
                      &TableDataManager::Load_Character, &TableDataManager::Load_LocalizingTable})
        (t->*load)();
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    EXPECT_GE(t->m_DailyReward.size(), 11u); // the daily draw uses the first 11
    EXPECT_GE(t->m_buyprice.size(), 14u);    // continue, booster, star and gate prices
    for (int p : {1, 2, 3, 4, 5, 6, 13}) EXPECT_GT(t->m_buyprice[static_cast<size_t>(p)].buyprice, 0) << p;
    EXPECT_GT(ADPresentData::total_prob, 0);
    EXPECT_FALSE(t->m_FreeBoxlist.empty());
    EXPECT_FALSE(t->m_FreeRewardlist.empty());
    EXPECT_FALSE(t->m_StarRewardlist.empty());
    EXPECT_FALSE(t->m_Foodtruck.empty());
    EXPECT_FALSE(t->m_characters.empty());
    EXPECT_FALSE(t->m_ShopProducts.empty());

    // Achievement runs: as many rows per type as the game services have ids.
    const std::pair<AchievementType, int> runs[] = {{AchievementType::Stage, 7}, {AchievementType::Star, 9},
                                                    {AchievementType::Combo, 5}, {AchievementType::Score, 8},
                                                    {AchievementType::PVP, 13}};
    // Asking for the last expected position and the one after it pins the exact length. Stage, for
    // example, must answer at position 6 and give -1 at position 7.
    for (auto [type, count] : runs) {
        EXPECT_GE(t->AchievementValue(type, count - 1), 0) << static_cast<int>(type);
        EXPECT_EQ(t->AchievementValue(type, count), -1) << static_cast<int>(type);
    }
    // A special-mission reward lists exactly two boosters; gold boxes name real characters.
    for (const MissionGold& m : t->m_missiongold)
        EXPECT_EQ((m.item[0] > 0) + (m.item[1] > 0) + (m.item[2] > 0), 2) << m.index;
    // A negative gold value is a character's position with its sign turned: -3 means position 3
    // and needs at least 4 characters in the table.
    for (const GoldBoxStage& g : t->m_GoldBoxStage)
        if (g.gold < 0) EXPECT_LT(-g.gold, static_cast<int>(t->m_characters.size())) << g.stage;
    // Row positions are the rows' own indices where screens address rows by position.
    for (size_t i = 0; i < t->m_characters.size(); ++i) EXPECT_EQ(t->m_characters[i].index, static_cast<int>(i));
    for (size_t i = 0; i < t->m_buyprice.size(); ++i) EXPECT_EQ(t->m_buyprice[i].index, static_cast<int>(i));
}

} // namespace

#include <regex>
#include <set>

namespace {

// Every text index the code asks for by number, wherever in src/ it asks: a literal, or a
// named constant of the same file (`constexpr int kLoadingText = 406;`).
std::set<int> IndicesUsedInSource() {
    // Reads each file under src/ as plain text and collects numbers with two patterns, so a
    // commented-out call counts as well. An index computed at run time cannot be found this way;
    // the fixed list below and the character table add to what is found here.
    std::set<int> used;
    // Matches a number directly after the call's bracket or after a single "=" that follows one of
    // the listed names. "TextIndex = 12" yields 12, while "TextIndex == 12" yields nothing, since
    // a second "=" stands where the digits should begin.
    const std::regex literal(
        R"((?:GetLocalizeText\s*\(|\b(?:TextIndex|TitleIndex|NoticeIndex|m_TextTableIndex|name_text_index)\s*=)\s*(\d+))");
    const std::regex named(R"(GetLocalizeText\s*\(\s*([A-Za-z_]\w*)\s*\))");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(MATCH3_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            used.insert(std::stoi((*it)[1].str()));
        // For a call with a name in the brackets, a second search through the same text looks for
        // that name being set to a number. A name defined elsewhere, or a variable set from an
        // expression, adds nothing.
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
            const std::regex definition("\\b" + (*it)[1].str() + R"(\s*=\s*(\d+)\s*;)");
            std::smatch m;
            if (std::regex_search(text, m, definition)) used.insert(std::stoi(m[1].str()));
        }
    }
    return used;
}

// The texts the screens and popups show, by the number each one asks for.
const std::set<int> kScreenTexts = {
    0,   1,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  17,  18,  19,  20,  21,  22,
    23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  34,  35,  36,  37,  38,  40,  41,  42,  43,  44,
    45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  58,  119, 129, 131, 133, 134, 141, 142, 143,
    144, 145, 146, 181, 182, 183, 184, 185, 186, 189, 190, 191, 192, 193, 194, 195, 196, 197, 199, 202,
    204, 216, 217, 223, 239, 240, 298, 301, 303, 308, 309, 315, 317, 322, 323, 324, 400, 402, 403, 404,
    405, 406, 407, 503, 707, 708, 709, 716, 717};

// Checks both directions: each row must be complete and its index unique, and each index in use
// must have a row.
TEST(ShippedTexts, EveryIndexInUseHasATextInEveryLanguage) {
    engine::Engine engine;
    TableDataManager* t = TableDataManager::Instance();
    t->Load_LocalizingTable();
    t->Load_Character();
    ASSERT_FALSE(t->m_LocalizingData.empty());

    std::set<int> rows;
    // Text fields keep a carriage return, so a cell holding just that counts as blank along with
    // blanks and tabs.
    auto blank = [](const std::string& s) { return s.find_first_not_of(" \t\r") == std::string::npos; };
    for (const LocalizingT& row : t->m_LocalizingData) {
        // A set refuses a value it already holds, and the false in second reveals a repeated
        // index. Lookups return the first match, so a repeated row would be dead text.
        EXPECT_TRUE(rows.insert(row.index).second) << "index " << row.index << " appears twice";
        const std::pair<const char*, const std::string*> cells[] = {
            {"kor", &row.kor}, {"eng", &row.eng}, {"ja", &row.ja}, {"zh_TW", &row.zh_TW}, {"zh_CN", &row.zh_CN},
            {"de", &row.de},   {"fr", &row.fr},   {"ru", &row.ru}, {"sp", &row.sp},       {"ar", &row.ar}};
        for (auto [language, text] : cells) EXPECT_FALSE(blank(*text)) << "index " << row.index << " " << language;
        // The Arabic column is written in Arabic (not left in English).
        EXPECT_NE(row.ar, row.eng) << row.index;
    }
    // The wanted indices are the union of the fixed list, those found in the source and the
    // characters' names; repeats fall together in the set.
    std::set<int> wanted = kScreenTexts;
    for (int i : IndicesUsedInSource()) wanted.insert(i);
    for (const CharacterData& c : t->m_characters) wanted.insert(c.name_text_index);
    for (int i : wanted) EXPECT_TRUE(rows.count(i)) << "text " << i << " is missing from Table/Text";
}

} // namespace

namespace {
// Free-coin rows whose kind is outside 1..3 would pay into no booster: they are left out.
// The shop's gold packs: a table that cannot be read sells nothing, with its error line; a
// row that could not be sold is left out alone.
TEST_F(TableDataManagerTest, ShopPacksAreReadWholeOrNotAtAll) {
    // Two kinds of failure are told apart. A missing table or a line that cannot be parsed empties
    // the whole list with one error, even if earlier lines were good. A line that parses but
    // cannot be sold is dropped alone with an error of its own: in the last case rows 1 to 4 go,
    // giving 4 errors, and "a" and "d" remain.
    struct Case {
        const char* what;
        const char* text; // null: no table
        std::vector<std::string> kept;
        size_t errors;
    };
    const Case cases[] = {
        {"the shipped shape", "0|a|100|$1\n1|b|500|$4\n", {"a", "b"}, 0},
        {"no table", nullptr, {}, 1},
        {"a bad number on the second line", "0|a|100|$1\n1|b|lots|$4\n", {}, 1},
        {"a short line", "0|a|100|$1\n1|b\n", {}, 1},
        {"no id, no gold, negative gold, an id twice", "0|a|100|$1\n1||100|$1\n2|b|0|$1\n3|c|-5|$1\n4|a|50|$1\n5|d|9|$9\n",
         {"a", "d"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the table of the previous case, which the case without a table would otherwise
        // read.
        fs::remove(dir_ / "Table" / "12_shop.txt");
        if (c.text) Write("12_shop", c.text);
        // A product left in the list beforehand shows that this loader replaces the list, also
        // when it fails, where others append.
        tables->m_ShopProducts = {ShopProduct{9, "left over", 1, "$0"}};
        engine::LogCapture log;
        tables->Load_Shop();
        std::vector<std::string> kept;
        for (const ShopProduct& p : tables->m_ShopProducts) kept.push_back(p.id);
        EXPECT_EQ(kept, c.kept);
        size_t errors = 0;
        for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, c.errors);
    }
    // Looks in the list the last case left behind, where "d" was kept and "b" was refused for its
    // gold of 0.
    EXPECT_EQ(tables->FindShopProduct("d")->gold, 9);
    EXPECT_EQ(tables->FindShopProduct("b"), nullptr);
}

TEST_F(TableDataManagerTest, FreeCoinRowsOfAnUnknownKindAreLeftOut) {
    // The fourth field is the kind: 1, 0, 3, 4 and 2 in turn. Kinds 0 and 4 are out of range, so
    // the rows with index 1 and 3 drop out and the others keep their order.
    Write("11_freecoin", "0|300|0|1|50\n1|600|1|0|1\n2|900|1|3|1\n3|900|1|4|1\n4|60|0|2|100\n");
    tables->Load_FreeCoinReward();
    std::vector<int> kept;
    for (const FreeReward& r : tables->m_FreeRewardlist) kept.push_back(r.index);
    EXPECT_EQ(kept, (std::vector<int>{0, 2, 4}));
}
} // namespace
