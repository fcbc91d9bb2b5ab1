/*
 * Pins down the text format of stage records: how a record is written as JSON, how that text is
 * packed into short codes and unpacked again, and how it is read back into a Stage. Stages from
 * the fixtures go through JsonFields::Write and JsonWriter::Pretty, and the result through
 * DataManager::Contraction and UnContraction, which must return the same bytes. The expected codes
 * and keys are spelled out here as literal tables, so that a reordered enumeration or a renamed
 * key shows up as a failure instead of silently changing what existing files mean. The reader
 * tests then cover defaults, refusals and the few fields that are repaired with a log line.
 */
#include "stages/DataManager.h"
#include "stages/JsonWriter.h"
#include "engine/Log.h"
#include "stages/StageJson.h"
#include "stages/StageFixtures.h"

#include <gtest/gtest.h>

#include <regex>

using nlohmann::ordered_json;
using stage_fixtures::PlainStage;
using stage_fixtures::RichStage;

namespace {

// The layout matters as much as the content: packing looks for these exact line breaks and tab
// runs.
std::string Pretty(const Stage& s) { return JsonWriter::Pretty(JsonFields::Write(s)); }

// Counts hits that do not overlap, since the search resumes after each one: "aa" is found once in
// "aaa". The searched text must not be empty, or the position would never advance.
int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + what.size())) ++n;
    return n;
}

TEST(JsonWriterTest, PrettyLayout) {
    ordered_json j = ordered_json::object();
    j["name"] = "a \"quoted\" name";
    // Members that are null or an empty string are left out of the expected text below, while the
    // empty array and the empty object stay.
    j["skippedNull"] = nullptr;
    j["skippedEmpty"] = "";
    j["big"] = 9'000'000'000LL;
    j["flag"] = false;
    j["list"] = {1, 2};
    j["empty"] = ordered_json::array();
    j["none"] = ordered_json::object();
    // A container that is a member's value starts on its own line, one tab deeper than its name;
    // one that is an array element follows the element's own indent. So "list" sits at one tab,
    // its bracket at two and its numbers at three.
    j["nested"] = ordered_json::array({ordered_json::object({{"k", ordered_json::array({true})}}), ordered_json::array()});
    EXPECT_EQ(JsonWriter::Pretty(j),
              "{\r\n"
              "\t\"name\": \"a \\\"quoted\\\" name\",\r\n"
              "\t\"big\": 9000000000,\r\n"
              "\t\"flag\": false,\r\n"
              "\t\"list\": \r\n\t\t[\r\n\t\t\t1,\r\n\t\t\t2\r\n\t\t],\r\n"
              "\t\"empty\": \r\n\t\t[],\r\n"
              "\t\"none\": \r\n\t\t{},\r\n"
              "\t\"nested\": \r\n\t\t[\r\n"
              "\t\t\t{\r\n\t\t\t\t\"k\": \r\n\t\t\t\t\t[\r\n\t\t\t\t\t\ttrue\r\n\t\t\t\t\t]\r\n\t\t\t},\r\n"
              "\t\t\t[]\r\n"
              "\t\t]\r\n"
              "}");
    // The compact form leaves out the same two members.
    EXPECT_EQ(JsonWriter::Compact(j),
              "{\"name\":\"a \\\"quoted\\\" name\",\"big\":9000000000,\"flag\":false,\"list\":[1,2],\"empty\":[],"
              "\"none\":{},\"nested\":[{\"k\":[true]},[]]}");
}

// Values and names are written as the library writes them, whatever their characters.
TEST(JsonWriterTest, ScalarsAndNamesAsTheLibraryWritesThem) {
    // The smallest 64-bit integer is written as a subtraction because its digits without the sign
    // do not fit a long long literal.
    const ordered_json values[] = {"plain",  "",        "a \"quote\"", "back\\slash", "tab\t", "\x01",   "\x7f",
                                   "\xc3\xa9", "\xff\xfe", -9'223'372'036'854'775'807LL - 1, -1,  0,
                                   18'446'744'073'709'551'615ULL, 0.1,  1e300,      -0.0,     true,     false,
                                   nullptr};
    for (const auto& v : values) {
        // The replace handler is needed for the bytes that are not valid UTF-8; with the library's
        // default, dump would throw on them.
        const std::string dumped = v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
        // Wrapped in an array because null and the empty string would be dropped as members of an
        // object.
        EXPECT_EQ(JsonWriter::Pretty(ordered_json::array({v})), "[\r\n\t" + dumped + "\r\n]") << dumped;
        if (!v.is_string()) continue;
        ordered_json object = ordered_json::object();
        // The value 1 keeps the member from being dropped, so the name alone is under test, the
        // empty name included.
        object[v.get<std::string>()] = 1;
        EXPECT_EQ(JsonWriter::Pretty(object), "{\r\n\t" + dumped + ": 1\r\n}") << dumped;
    }
}

TEST(JsonWriterTest, StageFieldsInRecordOrderWithoutEmptyKeys) {
    const std::string text = Pretty(PlainStage());
    // With a start position of 0, rfind can only match at the very beginning, so this is a prefix
    // check.
    EXPECT_EQ(text.rfind("{\r\n\t\"DropDirs\": \r\n\t\t[],\r\n\t\"isUseGravity\": false,\r\n\t\"panels\": ", 0), 0u);
    EXPECT_EQ(text.find("_ORIKey"), std::string::npos);
    EXPECT_EQ(text.find("addData"), std::string::npos);
    EXPECT_LT(text.find("\"KeySpawnLineY\""), text.find("\"appearColor\""));
    EXPECT_LT(text.find("\"isScoreMission\""), text.find("\"isPVPMission\""));
    // The level follows from the nesting: "panels" is at 1, its array at 2, a cell at 3,
    // "listinfo" at 4, its array at 5, an entry at 6 and the entry's fields at 7.
    EXPECT_NE(text.find("\t\t\t\t\t\t\t\"paneltype\": \"Default_Full\",\r\n"), std::string::npos); // level 7
    EXPECT_EQ(text.back(), '}');
}

// Positions in the value-sorted list of each enumeration, in the packing order.
struct EnumCodes {
    // Follows the position in a code: position 14 of the "P" list is written "14P".
    std::string letter;
    // True for names that occur inside a settings string, where their quotes carry a backslash in
    // the JSON text.
    bool escaped;
    std::vector<std::string> names; // by position
};

// The order of the rows matters as well as the order within each: a name that several enumerations
// share is packed by the first row that has it. "Bomb" is in the I, T and A lists and becomes
// "6I", not "2T" or "20A".
const std::vector<EnumCodes>& CodeTable() {
    static const std::vector<EnumCodes> table = {
        {"I", false, {"None", "Normal", "Butterfly", "Line_X", "Line_Y", "Line_C", "Bomb", "Rainbow", "CondItem_Last",
                      "Donut", "Spiral", "JellyBear", "TimeBomb", "Mystery", "Chameleon", "JellyMon", "Ghost", "Key",
                      "BonusCross", "BonusBomb", "Misson_Food1", "Misson_Food2", "Misson_Food3", "Misson_Food4",
                      "Misson_Food5", "Misson_Food6"}},
        {"P", false, {"JellyBearStart", "FoodArrive", "Warp_Out", "Warp_In", "Creator_Key_TimeBomb", "Creator_Key_Food",
                      "Creator_Key", "Creator_Sprial_TimeBomb", "Creator_Food_TimeBomb", "Creator_Food_Sprial",
                      "Creator_TimeBomb", "Creator_Sprial", "Creator_Food", "Bottle_Cage", "Ice_Cage", "Lolly_Cage",
                      "Fixed_Block", "Bread_Block", "IceCream_Creator", "IceCream_Block", "ConveyerBelt", "Cake_A",
                      "Cake_B", "Cake_C", "Cake_D", "Cracker", "S_Tree", "MagicColor", "Ring", "GemvarTree_A",
                      "GemvarTree_B", "GemvarTree_C", "GemvarTree_D", "EnemyJam", "Jam", "Wafer_floor", "Stele_Hide",
                      "Stele", "Creator_Empty", "Default_Full", "Default_Empty"}},
        {"C", false, {"None", "RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE", "Rnd"}},
        {"M", false, {"Mystery_Basic", "Mystery_Easy", "Mystery_Normal", "Mystery_Hard", "Mystery_Candy",
                      "Mystery_Special", "Mystery_Icecream", "Mystery_IceCreamCreator", "Mystery_Bear",
                      "Mystery_Last_Test"}},
        {"T", false, {"Normal", "Line", "Bomb", "XLine", "Rainbow", "Normal_Ice", "Line_Ice", "Bomb_Ice", "XLine_Ice",
                      "Rainbow_Ice", "Bread1", "Bread2", "Bread3", "Bread4", "Bread5", "IceCream", "JellyBear",
                      "Spiral", "TimeBomb", "Normal_Lolly", "Chameleon", "Last"}},
        {"B", true, {"Left", "Top", "Right", "Bottom"}},
        {"E", true, {"Start", "Mid", "End"}},
        {"A", false, {"None", "Red", "Yellow", "Green", "Blue", "Purple", "Orange", "Donut", "Spiral", "Bread",
                      "LollyCage", "IceCage", "Cracker", "Bottle", "S_Tree", "Line", "Line_Line", "Cross",
                      "Cross_Line", "Cross_Cross", "Bomb", "Bomb_Line", "Bomb_Cross", "Bomb_Bomb", "Rainbow",
                      "Rainbow_Line", "Rainbow_Cross", "Rainbow_Bomb", "Rainbow_Rainbow", "TimeBomb", "Wafer",
                      "StrawberryCake", "ChocolatePiece", "MintCake", "Parfait", "WhiteCake", "Hamburger", "Bear",
                      "IceCream", "Jam", "EnemyJam", "Stele", "Score", "PVP"}},
        {"D", false, {"OrderN", "OrderS", "Wafer", "Food", "Bear", "IceCream", "Jam", "Stele", "Score", "EnemyJam",
                      "PVP"}},
        {"S", false, {"NONE", "TOP", "BOTTOM", "LEFT", "RIGHT", "TOPRIGHT", "TOPLEFT", "BOTTOMLEFT", "BOTTOMRIGHT"}},
    };
    return table;
}

// Gives the name as it stands in the JSON text: "Left" between plain quotes, or between
// backslashed quotes when it is part of a settings string.
std::string Quote(const std::string& name, bool escaped) {
    return escaped ? "\\\"" + name + "\\\"" : "\"" + name + "\"";
}

TEST(StageFileFormatTest, EnumerationCodes) {
    // The examples the format is known by.
    const std::pair<const char*, const char*> examples[] = {
        {"\"None\"", "\"0I\""},        {"\"Normal\"", "\"1I\""},      {"\"CondItem_Last\"", "\"8I\""},
        {"\"Donut\"", "\"9I\""},       {"\"Key\"", "\"17I\""},        {"\"Misson_Food6\"", "\"25I\""},
        {"\"Default_Full\"", "\"39P\""}, {"\"Default_Empty\"", "\"40P\""}, {"\"RED\"", "\"1C\""},
        {"\"Stele_Hide\"", "\"36P\""}, {"\"JellyBearStart\"", "\"0P\""}, {"\"Stele\"", "\"37P\""},
        {"\"Bomb_Line\"", "\"21A\""},  {"\"Mystery_Hard\"", "\"3M\""}, {"\\\"Bottom\\\"", "\"3B\""},
        {"\\\"Mid\\\"", "\"1E\""}, {"\"U\"", "\"U\""},            {"\"Basic\"", "\"Basic\""},
    };
    // Both directions are checked. The last two examples, "U" and "Basic", belong to none of the
    // packed lists and pass through unchanged.
    for (const auto& [name, code] : examples) {
        EXPECT_EQ(DataManager::Contraction(name), code) << name;
        EXPECT_EQ(DataManager::UnContraction(code), name) << code;
    }

    // Texts no code's pass would match stay as they are.
    for (const char* text : {"\"01I\"", "\"26I\"", "\"1234P\"", "\"1\"", "x\"3C", "\"\"2C\"\""})
        EXPECT_EQ(DataManager::UnContraction(text), DataManager::ReplaceAll(text, "\"2C\"", "\"YELLOW\""))
            << text;

    // Every enumeration's whole list: a name packs by the first enumeration that has it.
    std::map<std::string, std::string> firstCode;
    for (const auto& e : CodeTable()) {
        for (size_t i = 0; i < e.names.size(); ++i) {
            const std::string code = "\"" + std::to_string(i) + e.letter + "\"";
            const std::string quoted = Quote(e.names[i], e.escaped);
            // If the name is already there, emplace leaves the map alone and returns the existing
            // entry, so the iterator leads to the first code in either case.
            const auto [it, fresh] = firstCode.emplace(quoted, code);
            EXPECT_EQ(DataManager::Contraction(quoted), it->second) << e.letter << " " << e.names[i];
            // Packing does not produce the later codes of a shared name, so only the first code is
            // followed back.
            if (fresh) EXPECT_EQ(DataManager::UnContraction(code), quoted) << code;
        }
    }
    // The tables above are the enumerations' own lists.
    auto names = [](auto entries) {
        // Collects the names by position. Codes are built from positions and not from values, so a
        // value added in the middle of an enumeration would shift the codes of all the names after
        // it.
        std::vector<std::string> out;
        for (const auto& entry : entries) out.push_back(entry.name);
        return out;
    };
    EXPECT_EQ(names(EnumEntries<ItemType>()), CodeTable()[0].names);
    EXPECT_EQ(names(EnumEntries<PanelType>()), CodeTable()[1].names);
    EXPECT_EQ(names(EnumEntries<ColorType>()), CodeTable()[2].names);
    EXPECT_EQ(names(EnumEntries<MysterySettingType>()), CodeTable()[3].names);
    EXPECT_EQ(names(EnumEntries<MysteryItemType>()), CodeTable()[4].names);
    EXPECT_EQ(names(EnumEntries<ConveyerBeltDir>()), CodeTable()[5].names);
    EXPECT_EQ(names(EnumEntries<ConveyerBeltType>()), CodeTable()[6].names);
    EXPECT_EQ(names(EnumEntries<MissionKind>()), CodeTable()[7].names);
    EXPECT_EQ(names(EnumEntries<MissionType>()), CodeTable()[8].names);
    EXPECT_EQ(names(EnumEntries<SQR_DIR>()), CodeTable()[9].names);
}

TEST(StageFileFormatTest, KeyTable) {
    struct Row {
        // Null for the two bare words, true and false, which have no quotes in the JSON text but
        // gain them in their short form.
        const char* longName;
        const char* shortKey;
        bool escaped;
    };
    const Row rows[] = {
        {"listinfo", "i", false}, {"paneltype", "p", false}, {"defence", "d", false}, {"value", "v", false},
        {"scoreStar1", "ss1", false}, {"scoreStar2", "ss2", false}, {"scoreStar3", "ss3", false},
        {"limit_Move", "lm", false}, {"missionType", "mt", false}, {"isOrderNMission", "isonm", false},
        {"isOrderSMission", "isosm", false}, {"isWaferMission", "iswm", false}, {"isFoodMission", "isfm", false},
        {"isBearMission", "isbm", false}, {"isIceCreamMission", "isic", false}, {"isJamMission", "isjm", false},
        {"isPVPJamMission", "ispj", false}, {"isPVPMission", "ispm", false}, {"missionInfo", "mi", false},
        {"food_MaxExist", "fm", false}, {"food_Interval", "fi", false}, {"food_SpawnCnt", "fs", false},
        {"Spiral_MinExist", "smi", false}, {"Spiral_MaxExist", "sma", false}, {"Spiral_Interval", "si", false},
        {"Spiral_SpawnCnt", "ss", false}, {"Donut_MinExist", "dmi", false}, {"Donut_MaxExist", "dma", false},
        {"Donut_Interval", "di", false}, {"Donut_SpawnCnt", "ds", false}, {"TimeBomb_MinExist", "tmi", false},
        {"TimeBomb_MaxExist", "tma", false}, {"TimeBomb_Interval", "ti", false}, {"TimeBomb_SpawnCnt", "ts", false},
        {"TimeBomb_FirstCount", "tf", false}, {"Bear_MaxExist", "bm", false}, {"Bear_Interval", "bi", false},
        {"IceCream_Interval", "ici", false}, {"IceCreamCreator_Interval", "icci", false},
        {"Mystery_SettingType", "ms", false}, {"Mystery_MinExist", "mmi", false}, {"Mystery_MaxExist", "mma", false},
        {"Mystery_Interval", "miv", false}, {"Mystery_SpawnCnt", "msc", false}, {"Chameleon_MinExist", "cmi", false},
        {"Chameleon_MaxExist", "cma", false}, {"Chameleon_Interval", "ci", false}, {"Chameleon_SpawnCnt", "cs", false},
        {"Key_MinExist", "kmi", false}, {"Key_MaxExist", "kma", false}, {"Key_Interval", "ki", false},
        {"Key_SpawnCnt", "ks", false}, {"S_Tree_SettingType", "sts", false}, {"GemvarTreeItem", "gt", false},
        {"GemvarTreeItemColor", "gtc", false}, {nullptr, "t", false}, {nullptr, "f", false},
        {"defaultSpawnLine", "dfs", false}, {"foodSpawnLine", "fsl", false}, {"SpiralSpawnLine", "ssl", false},
        {"DonutSpawnLine", "dsl", false}, {"TimeBombSpawnLine", "tbs;", false}, {"MysterySpawnLine", "msl", false},
        {"ChameleonSpawnLine", "csl", false}, {"KeySpawnLine", "ksl", false}, {"defaultSpawnLineY", "dfsY", false},
        {"foodSpawnLineY", "fslY", false}, {"SpiralSpawnLineY", "sslY", false}, {"DonutSpawnLineY", "dslY", false},
        {"TimeBombSpawnLineY", "tbsY", false}, {"MysterySpawnLineY", "mslY", false},
        {"ChameleonSpawnLineY", "cslY", false}, {"KeySpawnLineY", "kslY", false}, {"appearColor", "ac", false},
        {"isUseGravity", "isug", false}, {"panels", "ps", false}, {"addData", "ad", false},
        {"WaropIndex", "wi", true}, {"Type", "T", true}, {"Mid", "M", true}, {"Dir_In", "DI", true},
        {"Dir_Out", "DO", true}, {"Bottom", "BO", true}, {"aropIndex", "AI", true},
    };
    // The two rows without a name are told apart by index below, 55 for true and 56 for false, so
    // a row added before them must move that index too.
    ASSERT_EQ(std::size(rows), 84u);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const std::string longForm = r.longName ? Quote(r.longName, r.escaped) : (i == 55 ? "true" : "false");
        const std::string shortForm = std::string("\"") + r.shortKey + "\"";
        // This is the key step on its own. In a full packing the enumerations run first, so the
        // escaped "Mid" becomes "1E" there and not the "M" of this table; in the same way "Bottom"
        // becomes "3B".
        EXPECT_EQ(DataManager::StringToKey(longForm), shortForm) << "row " << i + 1;
        EXPECT_EQ(DataManager::KeyToString(shortForm), longForm) << "row " << i + 1;
    }
    // Fields without a row keep their names.
    for (const char* kept : {"\"DropDirs\"", "\"items\"", "\"colors\"", "\"focus\"", "\"type\"", "\"kind\"",
                             "\"count\"", "\"_ORIKey\"", "\"isScoreMission\""})
        EXPECT_EQ(DataManager::StringToKey(kept), kept);
}

TEST(StageFileFormatTest, PlainCellsPackToAQuotedBang) {
    const std::string json = Pretty(PlainStage());
    const std::string packed = DataManager::Contraction(json);
    // A playable cell without further settings shrinks to a quoted "!" as a whole. The "*4" and
    // "*5" around it are the line breaks with the four and five tabs of "listinfo" and its array.
    EXPECT_EQ(CountOf(packed, "*4\"i\": *5[\"!\"*5]"), Stage::CellCount);
    EXPECT_EQ(packed.find("39P"), std::string::npos);
    // Tabs and line breaks all become visible marks, so a packed record is a single line.
    EXPECT_EQ(packed.find_first_of("\t\r\n"), std::string::npos);
    EXPECT_EQ(DataManager::UnContraction(packed), json);
}

TEST(StageFileFormatTest, PackingThenUnpackingGivesTheSameText) {
    // The default Stage adds the case of cells whose panel lists are empty.
    for (const Stage& s : {PlainStage(), RichStage(), Stage{}}) {
        const std::string json = Pretty(s);
        EXPECT_EQ(DataManager::UnContraction(DataManager::Contraction(json)), json);
    }
    const std::string packed = DataManager::Contraction(Pretty(RichStage()));
    // Cell 0 of the rich stage is a lone Default_Empty with a defence of -1 and a value of 0, the
    // one other cell with a short form.
    EXPECT_NE(packed.find("\"@\""), std::string::npos);
    // The settings string loses the backslashes before its quotes, so packed text is no longer
    // valid JSON and has to be unpacked before it is parsed. "Start" is position 0 of its list,
    // "Left" 0 and "Bottom" 3.
    EXPECT_NE(packed.find("\"ad\": \"{\"T\":\"0E\",\"DI\":\"0B\",\"DO\":\"3B\",\"wi\":1}\""), std::string::npos);
    EXPECT_NE(packed.find("\"ss3\": 9000000000000000000"), std::string::npos);
    EXPECT_NE(packed.find("\"isug\": \"t\""), std::string::npos);
    EXPECT_NE(packed.find("*6{*7\"p\": \"14P\",*7\"d\": 2,*7\"v\": 0*6}"), std::string::npos); // an ice cage
}

TEST(StageFileFormatTest, TabRunsAndLineBreaks) {
    // The longest tab run is taken first: nine tabs become ">7" and ">2". The line break before
    // them turns into "^<", and "^<>" then folds into "*", which leaves "*7>2". The last line
    // break has no tab after it and stays "^<".
    EXPECT_EQ(DataManager::Contraction("{\r\n\t\t\t\t\t\t\t\t\tx\r\n}"), "{*7>2x^<}");
    EXPECT_EQ(DataManager::UnContraction("{*7>2x^<}"), "{\r\n\t\t\t\t\t\t\t\t\tx\r\n}");
    EXPECT_EQ(DataManager::Contraction("\r\n\t\t\t\t\t\ty"), "*6y");
}

TEST(StageRecordReaderTest, ToleratesMissingFieldsAndTakesTheLaterOfARepeatedOne) {
    // The text has a repeated field, an enumeration given as a number, a goal without its type and
    // a field the record does not know.
    const std::string text =
        "{\"limit_Move\": 5, \"limit_Move\": 7, \"scoreStar3\": 9000000000123, \"missionType\": \"Jam\","
        " \"Mystery_SettingType\": 3, \"missionInfo\": [{\"kind\": \"Stele\"}], \"unknownField\": [1, 2]}";
    std::string error;
    const auto s = DataManager::FromText<Stage>(text, &error, false);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->limit_Move, 7);
    EXPECT_EQ(s->scoreStar3, 9'000'000'000'123LL);
    EXPECT_EQ(s->missionType, MissionType::Jam);
    // The number 3 is accepted in place of the name.
    EXPECT_EQ(s->Mystery_SettingType, MysterySettingType::Mystery_Hard);
    ASSERT_EQ(s->missionInfo.size(), 1u);
    // The goal in the text names no type, so it keeps the default of a fresh MissionInfo.
    EXPECT_EQ(s->missionInfo[0].type, MissionType::OrderN);
    EXPECT_EQ(s->missionInfo[0].kind, MissionKind::Stele);
    const Stage defaults;
    EXPECT_EQ(s->defaultSpawnLineY, defaults.defaultSpawnLineY); // a file without Y lines spawns in every row
    EXPECT_EQ(s->IceCream_Interval, 1);
    EXPECT_EQ(s->TimeBomb_FirstCount, 15);
    EXPECT_EQ(s->items, defaults.items);
}

TEST(StageRecordReaderTest, RefusesValuesOfTheWrongShape) {
    // Each text is paired with a part of the message that tells where the fault lies. The numbers
    // are picked to fall outside their fields: 3000000000 does not fit a signed 32-bit integer,
    // and 18446744073709551615 does not fit a signed 64-bit one.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"items\": [\"Normal\"]}", "items"},
        {"{\"appearColor\": [true, true, true, true, true, true, true]}", "appearColor"},
        {"{\"missionType\": \"Nonsense\"}", "missionType"},
        {"{\"missionType\": 42}", "missionType"},
        {"{\"limit_Move\": \"20\"}", "limit_Move"},
        {"{\"limit_Move\": 3000000000}", "limit_Move"},
        {"{\"scoreStar1\": 18446744073709551615}", "scoreStar1"},
        {"{\"panels\": {}}", "panels"},
        {"{\"missionInfo\": [{\"count\": 1.5}]}", "missionInfo[0].count"},
        {"[1, 2, 3]", "object"},
        {"{\"limit_Move\": 5", ""},
    };
    for (const auto& [text, where] : cases) {
        std::string error;
        EXPECT_FALSE(DataManager::FromText<Stage>(text, &error, false)) << text;
        // For the cut-off record the expected part is empty, which is found in any message, so
        // there only the refusal counts.
        EXPECT_NE(error.find(where), std::string::npos) << text << " -> " << error;
    }
}

// The gem tree's lists read as far as they go (the rest keep their defaults) and a tree
// weight row the table does not have falls back to Basic: each with a line, the stage loads.
TEST(StageRecordReaderTest, TreeFieldsOfTheWrongLengthOrRowKeepTheStage) {
    const std::string text = "{\"GemvarTreeItem\": [\"Bomb\", \"Rainbow\"], "
                             "\"GemvarTreeItemColor\": [\"RED\", \"BLUE\", \"GREEN\", \"YELLOW\", \"RED\"], "
                             "\"S_Tree_SettingType\": 12, \"limit_Move\": 9}";
    // Has to exist before the record is read, or the lines checked below would not be captured.
    engine::LogCapture log;
    std::string error;
    const auto s = DataManager::FromText<Stage>(text, &error, false);
    ASSERT_TRUE(s) << error;
    const Stage defaults;
    EXPECT_EQ(s->GemvarTreeItem[0], ItemType::Bomb);
    EXPECT_EQ(s->GemvarTreeItem[1], ItemType::Rainbow);
    // Only two items were given, so the third keeps the value of a fresh Stage.
    EXPECT_EQ(s->GemvarTreeItem[2], defaults.GemvarTreeItem[2]);
    // Four of the five colours are used and the surplus one is dropped.
    EXPECT_EQ(s->GemvarTreeItemColor[3], ColorType::YELLOW);
    EXPECT_EQ(s->S_Tree_SettingType, S_TreeSettingType::Basic);
    EXPECT_EQ(s->limit_Move, 9);
    EXPECT_TRUE(log.Contains("GemvarTreeItem has 2 entries, not 4"));
    EXPECT_TRUE(log.Contains("GemvarTreeItemColor has 5 entries, not 4"));
    EXPECT_TRUE(log.Contains("S_Tree_SettingType"));
}

TEST(StageRecordTest, DefaultsAndGravity) {
    Stage s;
    EXPECT_TRUE(s.DropDirs.empty());
    for (const auto& p : s.panels) EXPECT_TRUE(p.listinfo.empty());
    EXPECT_EQ(s.items[40], ItemType::Normal);
    EXPECT_EQ(s.colors[40], ColorType::None);
    EXPECT_FALSE(s.defaultSpawnLine[0]);
    // The Y lines start switched on, unlike the spawn line checked above.
    EXPECT_TRUE(s.KeySpawnLineY[8]);
    EXPECT_EQ(s.GemvarTreeItem[3], ItemType::Line_X);
    EXPECT_EQ(s.GemvarTreeItemColor[0], ColorType::Rnd);
    EXPECT_EQ(s.Mystery_SettingType, MysterySettingType::Mystery_Basic);
    EXPECT_EQ(s.S_Tree_SettingType, S_TreeSettingType::Basic);
    // Gives each of the 81 cells a list of its own with the single direction U.
    s.CreateGravity();
    ASSERT_EQ(s.DropDirs.size(), 81u);
    for (const auto& dirs : s.DropDirs) EXPECT_EQ(dirs, std::vector<DROP_DIR>{DROP_DIR::U});

    MissionInfo m;
    EXPECT_EQ(m.type, MissionType::OrderN);
    EXPECT_EQ(m.kind, MissionKind::None);
    m.Copy({MissionType::Food, MissionKind::Parfait, 4});
    EXPECT_EQ(m, (MissionInfo{MissionType::Food, MissionKind::Parfait, 4}));
}

TEST(StageRecordTest, EnumerationNamesBothWays) {
    EXPECT_STREQ(ToString(ItemType::Misson_Food1), "Misson_Food1");
    EXPECT_EQ(ItemTypeFromString("JellyMon"), ItemType::JellyMon);
    // The value is not the position: Bottle_Cage has the value -12 but is entry 13 of the sorted
    // list, and so packs as "13P".
    EXPECT_EQ(static_cast<int>(*PanelTypeFromString("Bottle_Cage")), -12);
    EXPECT_EQ(static_cast<int>(*MissionKindFromString("Hamburger")), 36);
    EXPECT_FALSE(ColorTypeFromString("Red")); // colours are upper case, goal kinds are not
    // A value outside the enumeration yields an empty text, not a null pointer, so the result can
    // still be compared or printed.
    EXPECT_STREQ(ToString(static_cast<ItemType>(55)), "");
    EXPECT_EQ(DataManager::Serialize(MissionInfo{MissionType::OrderN, MissionKind::Red, 3}),
              "{\"type\":\"OrderN\",\"kind\":\"Red\",\"count\":3}");
}

} // namespace
