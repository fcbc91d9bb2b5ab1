// The stage file's packing and unpacking against their pass-by-pass forms: every pass of
// the format's list over the whole text, in order. Those are slow but plainly the format;
// the readers' scans must give the same bytes for any text, file or not.
#include "stages/DataManager.h"
#include "stages/StageFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const char kEmptyCell[] = "*6{*7\"p\": \"40P\",*7\"d\": -1,*7\"v\": 0*6}";
const char kFullCell[] = "*6{*7\"p\": \"39P\",*7\"d\": -1,*7\"v\": 0*6}";
const char* const kTabRuns[] = {">7", ">6", ">5", ">4", ">3", ">2", ">"};

// The enumerations' passes in the format's order.
template <typename Pass>
std::string EachEnumeration(std::string text, Pass pass) {
    text = pass.template operator()<ItemType>(std::move(text), "I", false);
    text = pass.template operator()<PanelType>(std::move(text), "P", false);
    text = pass.template operator()<ColorType>(std::move(text), "C", false);
    text = pass.template operator()<MysterySettingType>(std::move(text), "M", false);
    text = pass.template operator()<MysteryItemType>(std::move(text), "T", false);
    text = pass.template operator()<ConveyerBeltDir>(std::move(text), "B", true);
    text = pass.template operator()<ConveyerBeltType>(std::move(text), "E", true);
    text = pass.template operator()<MissionKind>(std::move(text), "A", false);
    text = pass.template operator()<MissionType>(std::move(text), "D", false);
    return pass.template operator()<SQR_DIR>(std::move(text), "S", false);
}

std::string UnpackByPasses(std::string text) {
    using DM = DataManager;
    text = DM::ReplaceAll(std::move(text), "\"!\"", kFullCell);
    text = DM::ReplaceAll(std::move(text), "\"@\"", kEmptyCell);
    text = EachEnumeration(std::move(text), []<typename E>(std::string t, const char* letter, bool escaped) {
        return DM::IntToEnum<E>(std::move(t), letter, escaped);
    });
    text = DM::KeyToString(std::move(text));
    text = DM::ReplaceAll(std::move(text), "*", "^<>");
    for (int run = 7; run >= 1; --run)
        text = DM::ReplaceAll(std::move(text), kTabRuns[7 - run], std::string(static_cast<size_t>(run), '\t'));
    text = DM::ReplaceAll(std::move(text), "^", "\r");
    text = DM::ReplaceAll(std::move(text), "<", "\n");
    return text;
}

std::string PackByPasses(std::string text) {
    using DM = DataManager;
    text = EachEnumeration(std::move(text), []<typename E>(std::string t, const char* letter, bool escaped) {
        return DM::EnumToInt<E>(std::move(t), letter, escaped);
    });
    text = DM::StringToKey(std::move(text));
    for (int run = 7; run >= 1; --run)
        text = DM::ReplaceAll(std::move(text), std::string(static_cast<size_t>(run), '\t'), kTabRuns[7 - run]);
    text = DM::ReplaceAll(std::move(text), "\r", "^");
    text = DM::ReplaceAll(std::move(text), "\n", "<");
    text = DM::ReplaceAll(std::move(text), "^<>", "*");
    text = DM::ReplaceAll(std::move(text), kEmptyCell, "\"@\"");
    text = DM::ReplaceAll(std::move(text), kFullCell, "\"!\"");
    return text;
}

// Pieces of the format: codes and names of every table, the cell and layout marks, quotes
// and backslashes, and near misses of each.
std::vector<std::string> Tokens() {
    std::vector<std::string> t = {"\"", "\"", "\"", "\\", "\\\"", "\"!\"", "\"@\"", "!", "@", "*", ">", "^", "<",
                                  "^<>", "\t", "\r", "\n", "\r\n", " ", ": ", ",", "{", "}", "[", "]", "true",
                                  "false", "t", "f", "0", "1", "2", "3", "5", "7", "8", "9", "00", "01", "1234",
                                  kEmptyCell, kFullCell, "P", "I", "C", "Y", "x", "\t\t", "\t\t\t\t\t\t\t",
                                  "\t\t\t\t\t\t\t\t\t", "\r\n\t", ">>7"};
    t.push_back(DataManager::UnContraction(kEmptyCell));
    t.push_back(DataManager::UnContraction(kFullCell));
    for (const char* run : kTabRuns) t.push_back(run);
    auto addEnum = [&t](auto entries, const char* letter) {
        for (size_t i = 0; i <= entries.size(); i += 1 + i / 4) t.push_back(std::to_string(i) + letter);
        t.push_back(entries[entries.size() / 2].name);
        t.push_back(entries.back().name);
    };
    addEnum(EnumEntries<ItemType>(), "I");
    addEnum(EnumEntries<PanelType>(), "P");
    addEnum(EnumEntries<ColorType>(), "C");
    addEnum(EnumEntries<MysterySettingType>(), "M");
    addEnum(EnumEntries<MysteryItemType>(), "T");
    addEnum(EnumEntries<ConveyerBeltDir>(), "B");
    addEnum(EnumEntries<ConveyerBeltType>(), "E");
    addEnum(EnumEntries<MissionKind>(), "A");
    addEnum(EnumEntries<MissionType>(), "D");
    addEnum(EnumEntries<SQR_DIR>(), "S");
    for (const char* key : {"i", "p", "d", "v", "ss1", "ss", "isonm", "tbs;", "dfsY", "isug", "ps", "ad", "wi", "T",
                            "M", "DI", "DO", "BO", "AI", "listinfo", "paneltype", "value", "Type", "Mid", "Bottom",
                            "aropIndex", "WaropIndex", "addData", "panels", "TimeBombSpawnLine", "defence",
                            "isUseGravity", "Dir_In", "Dir_Out", "KeySpawnLineY", "foodSpawnLine", "appearColor",
                            "Type\\", "Bottom\\", "Mid\\", "Up\\", "None\\", "Normal", "None", "Basic"})
        t.push_back(key);
    return t;
}

std::string RandomTokenText(std::mt19937& rng, const std::vector<std::string>& tokens) {
    std::string text;
    const int n = std::uniform_int_distribution<int>(0, 40)(rng);
    for (int i = 0; i < n; ++i) text += tokens[std::uniform_int_distribution<size_t>(0, tokens.size() - 1)(rng)];
    return text;
}

// Codes and names between quotes, mostly next to each other, where the passes meet.
std::string RandomQuotedText(std::mt19937& rng, const std::vector<std::string>& tokens) {
    std::string text = "\"";
    const int n = std::uniform_int_distribution<int>(1, 12)(rng);
    for (int i = 0; i < n; ++i) {
        const int r = std::uniform_int_distribution<int>(0, 9)(rng);
        text += tokens[std::uniform_int_distribution<size_t>(0, tokens.size() - 1)(rng)];
        if (r == 0) text += "\\";
        text += r == 1 ? "" : "\"";
    }
    return text;
}

std::string RandomBytes(std::mt19937& rng, bool anyByte) {
    static const std::string marks = "\"\\!@*>^<\t\r\n0123457IPCBET tf{}";
    std::string text(std::uniform_int_distribution<size_t>(0, 120)(rng), ' ');
    for (char& c : text)
        c = anyByte ? static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng))
                    : marks[std::uniform_int_distribution<size_t>(0, marks.size() - 1)(rng)];
    return text;
}

TEST(StagePackingTest, UnpackingMatchesThePassByPassFormOnFiles) {
    const auto texts = stage_fixtures::DataFileTexts();
    ASSERT_GE(texts.size(), 20u);
    for (const std::string& text : texts) {
        const std::string body(DataManager::StripByteOrderMark(text));
        ASSERT_EQ(DataManager::UnContraction(body), UnpackByPasses(body)) << body.substr(0, 80);
    }
}

// Files changed in a few places by pieces of the format: their codes mostly still apart,
// now and then side by side or cut open.
TEST(StagePackingTest, UnpackingMatchesThePassByPassFormOnChangedFiles) {
    std::vector<std::string> bodies;
    for (const std::string& text : stage_fixtures::DataFileTexts())
        bodies.emplace_back(DataManager::StripByteOrderMark(text));
    for (const std::string& text : stage_fixtures::Mutants(bodies, Tokens(), 3000, 21))
        ASSERT_EQ(DataManager::UnContraction(text), UnpackByPasses(text)) << text.substr(0, 200);
}

// Seeded texts of three kinds: bytes, pieces of the format, and codes between quotes.
std::vector<std::string> RandomTexts(uint32_t seed) {
    const auto tokens = Tokens();
    std::mt19937 rng(seed);
    std::vector<std::string> texts;
    for (int i = 0; i < 30000; ++i)
        texts.push_back(i % 3 == 0   ? RandomBytes(rng, i % 2 == 0)
                        : i % 3 == 1 ? RandomTokenText(rng, tokens)
                                     : RandomQuotedText(rng, tokens));
    return texts;
}

TEST(StagePackingTest, UnpackingMatchesThePassByPassFormOnRandomTexts) {
    for (const std::string& text : RandomTexts(20261228))
        ASSERT_EQ(DataManager::UnContraction(text), UnpackByPasses(text)) << text;
}

TEST(StagePackingTest, PackingMatchesThePassByPassFormOnFiles) {
    for (const std::string& text : stage_fixtures::DataFileTexts()) {
        const std::string body(DataManager::StripByteOrderMark(text));
        const std::string unpacked = DataManager::UnContraction(body);
        ASSERT_EQ(DataManager::Contraction(unpacked), PackByPasses(unpacked)) << body.substr(0, 80);
        ASSERT_EQ(DataManager::Contraction(body), PackByPasses(body)) << body.substr(0, 80);
    }
}

TEST(StagePackingTest, PackingMatchesThePassByPassFormOnRandomTexts) {
    for (const std::string& text : RandomTexts(1228))
        ASSERT_EQ(DataManager::Contraction(text), PackByPasses(text)) << text;
}

// The cases where one pass's hit changes what a later pass sees.
TEST(StagePackingTest, UnpackingKeepsTheOrderOfThePasses) {
    for (const char* text : {
             "\"f\"t\"",           // "t" runs first and takes the quote "f" would close on
             "\"t\"t\"t\"",        // a hit takes its closing quote from the next code
             "\"i\"ss1\"",         // a later key closes on the quote a name's hit left
             "\"T\"M\"",           // an escaped name's closing quote opens the next code
             "\"M\"T\"",           // ... and one before it is ended by a backslash
             "\"1I\"2I\"3I\"",     // one enumeration's scan passes over the code after a hit
             "\"0B\"1B\"",         // escaped codes in a row
             "\"1C\"t\"f\"ps\"",   // an enumeration, then keys, then a bare word
             "\"@\"!\"",           // a full cell runs before an empty one
             "\"!\"@\"*7>2^<>8",   // cells, layout marks and a run of tabs past seven
             "x\"T\"t\"T\"y",      // escaped, bare, escaped
         }) {
        EXPECT_EQ(DataManager::UnContraction(text), UnpackByPasses(text)) << text;
    }
    for (const char* text : {
             "\"None\"None\"",            // a name passed over goes to the next table that has it
             "\"x\\\"Up\\\"",            // an escaped name frees the segment before it ...
             "\"Normal\\\"Up\\\"",       // ... to be matched by a later pass
             "\\\"Up\\\"Up\\\"",         // escaped names in a row
             "\"listinfotrue\"",          // a bare word's quotes ...
             "\"xtruefoodSpawnLine\"",    // ... open a key for a later row
             "\t\t\t\t\t\t\t\t\r\n\t>",     // tab runs past seven and layout marks
         }) {
        EXPECT_EQ(DataManager::Contraction(text), PackByPasses(text)) << text;
    }
}

} // namespace

// The shape measure in its plain form: one byte at a time.
std::string ShapeByBytes(std::string_view text) {
    bool isObject[JsonFields::MaxDepth] = {};
    size_t members[JsonFields::MaxDepth] = {};
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '{' || c == '[') {
            if (depth == JsonFields::MaxDepth) return "deep";
            isObject[depth] = c == '{';
            members[depth++] = 1;
        }
        if ((c == '}' || c == ']') && depth > 0) --depth;
        if (c == ',' && depth > 0 && isObject[depth - 1] && ++members[depth - 1] > JsonFields::MaxMembers)
            return "wide";
    }
    return "";
}

// The tree reader against measuring the shape first and then nlohmann's own parse: the
// same tree, or a refusal with the same reason.
std::string ReadByParse(std::string_view text) {
    try {
        if (std::string why = JsonFields::CheckShape(text); !why.empty()) return "refused: " + why;
        return JsonFields::Json::parse(text).dump();
    } catch (const std::exception& e) {
        return std::string("refused: ") + e.what();
    }
}

std::string ReadBounded(std::string_view text, bool nameShape = true) {
    try {
        return JsonFields::Parse(text, nameShape).dump();
    } catch (const std::exception& e) {
        return nameShape ? std::string("refused: ") + e.what() : "refused";
    }
}

TEST(JsonFieldsParseTest, MatchesMeasuringThenParsing) {
    std::vector<std::string> texts = {
        "{\"a\": 1, \"b\": [1, 2.5, -3, 18446744073709551615, true, null, \"x\"], \"a\": {\"c\": 2}}",
        "{\"k\": 1, \"k\": 2, \"j\": 3, \"k\": 4}",
        "[[[[[[[[1]]]]]]]]",
        "[[[[[[[[[1]]]]]]]]]",
        "{\"BestStars\": " + std::string(600, '{'),
        "{\"a\": [" + std::string(20, '[') + "}",
        "\"just a string\"",
        "{\"a\": 1} trailing",
        "{\"a\": 1e999}",
        "",
        "  {\"\\u00e9\\\"\": \"\\ud800\"}",
        "{\"a\": \"[[[[[[[[[[[\"}",
    };
    std::string wide = "{";
    for (int i = 0; i < 1025; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": [1]";
    texts.push_back(wide + "}");
    texts.push_back(wide.substr(0, wide.rfind(',')) + "}");
    texts.push_back(wide + ",,}");
    // Large objects with repeated names, many of the same length and end bytes.
    std::string repeats = "{";
    for (int i = 0; i < 40; ++i) repeats += (i ? ",\"k" : "\"k") + std::to_string(i * 7 % 25) + "\": " + std::to_string(i);
    texts.push_back(repeats + "}");
    texts.push_back(repeats + ", \"k0\": [2], \"\": 1, \"k\": 2, \"\": 3}");
    for (std::string& text : stage_fixtures::DataFileTexts()) texts.push_back(DataManager::UnContraction(std::move(text)));
    std::mt19937 rng(7);
    static const std::string marks = "{}[],:\"\\\\ 1-.etrufalsn";
    for (int i = 0; i < 20000; ++i) {
        std::string text(std::uniform_int_distribution<size_t>(0, 40)(rng), ' ');
        for (char& c : text) c = marks[std::uniform_int_distribution<size_t>(0, marks.size() - 1)(rng)];
        texts.push_back(std::move(text));
    }
    for (const std::string& text : texts) {
        const std::string read = ReadBounded(text);
        ASSERT_EQ(read, ReadByParse(text)) << text.substr(0, 200);
        // Without the reason, the same tree or a refusal.
        ASSERT_EQ(ReadBounded(text, false), read.starts_with("refused") ? "refused" : read) << text.substr(0, 200);
        const std::string shape = JsonFields::CheckShape(text);
        ASSERT_EQ(shape.empty() ? "" : shape.find("nested") == 0 ? "deep" : "wide", ShapeByBytes(text))
            << text.substr(0, 200);
    }
}
