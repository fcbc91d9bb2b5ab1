/*
 * Checks that stages, the world list, weight tables and stored records come back as they were
 * written, and that damaged text gives an empty result and a log line instead of a bad record. A
 * stage travels one path: its cells are shuffled, the permutations go into the record as encrypted
 * keys, the record is written as packed text, and reading undoes each step in reverse. Resource
 * root, stage path, random seed and preference store are shared by the whole process, so tests
 * that redirect them also put them back or close them. The last two tests read the shipped data
 * instead of files made here.
 */
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "shell/SSD.h"
#include "stages/DataManager.h"
#include "stages/ObfuscationBoardData.h"
#include "stages/StageFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>

namespace fs = std::filesystem;
using OmbrixLoader::ObfuscationBoardData;
using stage_fixtures::PlainStage;
using stage_fixtures::RichStage;
using stage_fixtures::TempDir;

namespace {

// Parent folders are made first because an output stream won't create them. Binary mode keeps
// byte-order marks and line ends exactly as given, and the temporary stream closes at the end of
// its statement, so the file is complete on return.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A file that can't be read becomes an empty text, so a caller's check on its content fails as an
// expectation rather than through an exception.
std::string ReadFile(const fs::path& file) { return JFileMgr::File_Read_String(file.string()).value_or(""); }

// Points the resources at a folder of the test's own for its length.
class ScopedResources {
public:
    // The old root is taken in the initializer, before the body replaces it. Swapping the two
    // would save the new folder as the old one.
    explicit ScopedResources(const fs::path& root) : previous_(engine::Resources::Root()) {
        engine::Resources::SetRoot(root);
    }
    // Runs also when a failed ASSERT leaves the test early, so the next test still finds the
    // former root.
    ~ScopedResources() { engine::Resources::SetRoot(previous_); }

private:
    // A copy of its own, so that it still holds the old path after the root has changed.
    fs::path previous_;
};

// Writes n consecutive numbers beginning at from. Identity(81) is the valid order 0 to 80;
// Identity(81, 1) runs 1 to 81, lacking 0 and holding 81, one past the last cell; Identity(81, -1)
// runs -1 to 79.
std::string Identity(int n, int from = 0) {
    std::vector<int> p(static_cast<size_t>(n));
    std::iota(p.begin(), p.end(), from);
    return ObfuscationBoardData::ToText(p);
}

TEST(ObfuscationBoardDataTest, PermutationAndItsTextForm) {
    engine::Random::Seed(7);
    // The call returns the permutation and also leaves its text form in the static str_array,
    // which the checks below read before anything else can shuffle.
    const auto p = ObfuscationBoardData::Obfuscate(81, 3);
    EXPECT_TRUE(ObfuscationBoardData::IsPermutation(p, 81));
    EXPECT_EQ(ObfuscationBoardData::str_array, ObfuscationBoardData::ToText(p));
    EXPECT_EQ(ObfuscationBoardData::str_array.back(), ' ');
    EXPECT_EQ(ObfuscationBoardData::Revert(ObfuscationBoardData::str_array), p); // the trailing space adds nothing
    // Each token is judged alone: x is no number, 99999999999 does not fit an int, and both are
    // dropped without ending the reading. The double space adds no entry, and signs are accepted,
    // so 3, 1, -2, 4, 5 remain.
    EXPECT_EQ(ObfuscationBoardData::Revert("3 x 1  -2 +4 99999999999 5"), (std::vector<int>{3, 1, -2, 4, 5}));
    // The three ways to fail for size 3: a repeated 1 that leaves 2 out, a 3 outside 0 to 2, and
    // too few numbers.
    EXPECT_FALSE(ObfuscationBoardData::IsPermutation({0, 1, 1}, 3));
    EXPECT_FALSE(ObfuscationBoardData::IsPermutation({0, 1, 3}, 3));
    EXPECT_FALSE(ObfuscationBoardData::IsPermutation({0, 1}, 3));
}

TEST(DataManagerTest, SaveThenLoadGivesTheBoardOrderWhateverThePermutation) {
    TempDir dir;
    // Path_Stage is static and outlives the test, so its value is kept here and put back at the
    // end.
    const std::string previous = DataManager::Path_Stage;
    DataManager::Path_Stage = (dir.path() / "Stage").string() + "/";
    const Stage original = RichStage();
    std::set<std::string> keysSeen;
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
        engine::Random::Seed(seed);
        // A fresh copy for each seed, because SaveStage shuffles the record it is given in place.
        // Reusing it would shuffle an already shuffled board.
        Stage record = original;
        ASSERT_TRUE(DataManager::SaveStage(12, record, 1));
        // This can hold only because the rich stage has differing items; a board of equal items
        // looks the same in any order.
        EXPECT_NE(record.items, original.items); // left shuffled
        keysSeen.insert(record._ORIKey);

        const std::string text = ReadFile(dir.path() / "Stage" / "B" / "12.txt");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the byte-order mark, then packed text with DropDirs as its first member.
        EXPECT_EQ(text.rfind("\xEF\xBB\xBF{*\"DropDirs\": ", 0), 0u);
        // Only the text is handed over, so the board order has to be recovered from the keys
        // stored inside it. The comparisons are with the untouched original, not with the shuffled
        // record.
        const auto loaded = DataManager::UnpackStageText(text, "12");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->items, original.items);
        EXPECT_EQ(loaded->colors, original.colors);
        EXPECT_EQ(loaded->panels, original.panels);
        EXPECT_EQ(loaded->DropDirs, original.DropDirs);
        EXPECT_EQ(loaded->missionInfo, original.missionInfo);
        EXPECT_EQ(loaded->scoreStar3, original.scoreStar3);
    }
    // Four seeds must give four different item keys; a key that ignored the generator would
    // collapse the set to one entry.
    EXPECT_EQ(keysSeen.size(), 4u);
    DataManager::Path_Stage = previous;
}

TEST(DataManagerTest, ADamagedPermutationIsRefused) {
    Stage record = PlainStage();
    record.items[0] = ItemType::Bomb;
    engine::Random::Seed(5);
    DataManager::ShuffleStage(record);
    // The undamaged record has to read first; otherwise the refusals below could come from
    // something other than the key.
    ASSERT_TRUE(DataManager::ReadStageText(DataManager::WriteStageText(record), "3"));

    std::string repeated = Identity(81);
    // The text begins with "0 1 2". Replacing its first two characters gives "1 1 2", so there are
    // still 81 numbers, but 1 appears twice and 0 is gone. Only a check for repeats can catch
    // that.
    repeated.replace(0, 2, "1 ");
    // The first five keys decrypt properly and are wrong only in their numbers. The plain and
    // non-base64 ones test the steps before the numbers are looked at.
    const std::pair<const char*, std::string> cases[] = {
        {"short", SecurityPlayerPrefs::Encrypt(Identity(80))},
        {"long", SecurityPlayerPrefs::Encrypt(Identity(82))},
        {"repeated", SecurityPlayerPrefs::Encrypt(repeated)},
        {"out of range", SecurityPlayerPrefs::Encrypt(Identity(81, 1))},
        {"negative", SecurityPlayerPrefs::Encrypt(Identity(81, -1))},
        {"not encrypted", Identity(81)},
        {"not base64", "%%%%"},
        {"empty", ""},
    };
    for (const auto& [what, key] : cases) {
        for (int field = 0; field < 3; ++field) {
            // Starting from the good record each time leaves exactly one key damaged, so the log
            // line must name that field and no other fault can explain the refusal.
            Stage damaged = record;
            // Same order as names below; both are indexed by field, so a change to one needs the
            // same change in the other.
            std::string* keys[] = {&damaged._ORIKey, &damaged._ORCKey, &damaged._ORPKey};
            *keys[field] = key;
            engine::LogCapture log;
            EXPECT_FALSE(DataManager::ReadStageText(DataManager::WriteStageText(damaged), "3")) << what;
            const char* names[] = {"_ORIKey", "_ORCKey", "_ORPKey"};
            EXPECT_TRUE(log.Contains(std::string("stage 3 has a damaged ") + names[field])) << what;
        }
    }
}

TEST(DataManagerTest, BrokenStageFilesGiveNoStageAndALogLine) {
    TempDir dir;
    ScopedResources resources(dir.path());
    Stage noPanels = PlainStage();
    // A cell with no panel at all: the text is well formed, but the stage is not playable and must
    // be refused after parsing.
    noPanels.panels[30].listinfo.clear();
    Stage badGravity = PlainStage();
    // Gravity is switched on with just a single direction in the whole of DropDirs, another fault
    // that only a check of the finished record can find.
    badGravity.isUseGravity = true;
    badGravity.DropDirs = {{DROP_DIR::U}};
    engine::Random::Seed(3);
    DataManager::ShuffleStage(noPanels);
    DataManager::ShuffleStage(badGravity);
    // Files 21 to 23 fail as text: no JSON, an object never closed, and nothing at all. Files 24
    // and 25 parse and fail as stages.
    const std::pair<int, std::string> files[] = {
        {21, "not a stage at all"},
        {22, "\xEF\xBB\xBF{*\"lm\": 5"},
        {23, ""},
        {24, DataManager::WriteStageText(noPanels)},
        {25, DataManager::WriteStageText(badGravity)},
        {26, "{*\"items\": *2[*3\"1I\"*2]^<}"},
    };
    for (const auto& [n, text] : files) WriteFile(dir.path() / "Data" / "Stage" / (std::to_string(n) + ".txt"), text);
    // 20 was never written, so a missing file goes through the same expectations as a damaged one.
    for (int n : {20, 21, 22, 23, 24, 25, 26}) {
        engine::LogCapture log;
        EXPECT_FALSE(DataManager::LoadStage(n, 0)) << n;
        EXPECT_TRUE(log.Contains("stage " + std::to_string(n))) << n;
    }
}

// Text from outside is measured before a tree is built from it: too deep, too wide or too
// long is refused with a line naming why, quickly and without exhausting the stack.
TEST(DataManagerTest, DeepWideAndOversizedTextIsRefusedBeforeParsing) {
    // Cell 40 is 4 * 9 + 4, hence the (4, 4) in the expected line. Packing must keep this text
    // within the size bound, since the refusal wanted here is the one about the stacked panels.
    Stage crowded = PlainStage();
    crowded.panels[40].listinfo.assign(100'000, PanelData{PanelType::Default_Full, -1, 0, ""});
    DataManager::ShuffleStage(crowded);
    std::string wide = "{";
    // Gives k0 to k1999 with a comma before each but the first: valid JSON, refused only for its
    // 2000 members.
    for (int i = 0; i < 2000; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 1";
    wide += "}";
    // The text of 2 << 20 braces is 2048 KB, twice the limit, and is far too deep as well; the
    // size has to be reported all the same. The 100,000 brackets would cost a recursive parser one
    // call for each level.
    const std::pair<std::string, std::string> cases[] = {
        {"{*\"focus\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}", "nested deeper than 8 levels"},
        {"{\"lm\": [[[[[[[[[1]]]]]]]]]}", "nested deeper than 8 levels"},
        {wide, "more than 1024 members"},
        {std::string(2 << 20, '{'), "more than the 1024 KB a record may hold"},
        {DataManager::WriteStageText(crowded), "cell 40 (4, 4) stacks 100000 panels"},
    };
    for (const auto& [text, why] : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(DataManager::ReadStageText(text, "5")) << why;
        EXPECT_TRUE(log.Contains("stage 5")) << why;
        EXPECT_TRUE(log.Contains(why)) << why;
    }
    // The same bounds hold for every record read from text.
    engine::LogCapture log;
    // The brackets are never closed, so the depth has to be noticed on the way in, before the end
    // of the text would show a syntax error.
    EXPECT_FALSE(DataManager::Deserialize<WorldData>("{\"m_DicMissionType\": " + std::string(50'000, '[')));
    EXPECT_TRUE(log.Contains("nested deeper than 8 levels"));
    // A record as deep as the stage's own is read.
    EXPECT_TRUE(DataManager::Deserialize<MysteryData>("{\"List_Prob\": [[1, 2], [3]]}"));
}

// One reading of a text serves every record type read from it, each as if read alone.
TEST(DataManagerTest, OneReadingMadeIntoSeveralRecords) {
    WorldData world;
    world.Set(7, MissionType::Bear);
    SSD best;
    best.BestScore = 900;
    // Between them the texts cover a fitting record, a leading byte-order mark, members of two
    // record types at once, a value of the wrong kind, a top level that is no object, a cut-off
    // text and one over the size limit.
    const std::string texts[] = {
        DataManager::Serialize(world),
        "\xEF\xBB\xBF" + DataManager::Serialize(best),
        "{\"List_Prob\": [[1, 2], [3]], \"BestScore\": 4}",
        "{\"BestScore\": \"many\"}",
        "[1, 2]",
        "{\"count\": ",
        std::string(2 << 20, ' '),
    };
    // If just one side holds a record the first comparison is already false; if both are empty, !a
    // ends the test. Neither optional is therefore dereferenced while empty.
    auto same = [](const auto& a, const auto& b) {
        return a.has_value() == b.has_value() && (!a || DataManager::Serialize(*a) == DataManager::Serialize(*b));
    };
    for (const std::string& text : texts) {
        const DataManager::ParsedText parsed = DataManager::ParseText(text, true);
        // The reason variable alone is shared by the three separate readings below, so each
        // comparison must come before the next reading.
        std::string whyWorld, whyMystery, whySSD, alone;
        const auto w = DataManager::FromParsed<WorldData>(parsed, &whyWorld);
        const auto m = DataManager::FromParsed<MysteryData>(parsed, &whyMystery);
        const auto r = DataManager::FromParsed<SSD>(parsed, &whySSD);
        // Keeps a failure message short; the last text is two megabytes of spaces.
        const auto label = text.substr(0, 40);
        EXPECT_TRUE(same(w, DataManager::FromText<WorldData>(text, &alone))) << label;
        EXPECT_EQ(whyWorld, alone) << label;
        EXPECT_TRUE(same(m, DataManager::FromText<MysteryData>(text, &alone))) << label;
        EXPECT_EQ(whyMystery, alone) << label;
        EXPECT_TRUE(same(r, DataManager::FromText<SSD>(text, &alone))) << label;
        EXPECT_EQ(whySSD, alone) << label;
    }
    const DataManager::ParsedText reading = DataManager::ParseText(texts[1], false);
    EXPECT_EQ(DataManager::FromParsed<SSD>(reading, nullptr), best);
    EXPECT_EQ(DataManager::FromParsed<SSD>(reading, nullptr), best); // the reading is not used up
}

TEST(DataManagerTest, FocusCellsOffTheBoardAreDropped) {
    Stage record = PlainStage();
    // Valid cells run from 0 to 80, so -1 and 81 lie just outside and 80 is the last one kept. The
    // stage still loads, with the other cells in their order and one log line for each dropped
    // cell.
    record.focus = {-1, 4, 81, 80};
    DataManager::ShuffleStage(record);
    engine::LogCapture log;
    const auto loaded = DataManager::ReadStageText(DataManager::WriteStageText(record), "9");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->focus, (std::vector<int>{4, 80}));
    EXPECT_EQ(log.Count("focus cell"), 2);
}

TEST(DataManagerTest, RecordsInTheEncryptedStore) {
    TempDir dir;
    engine::PlayerPrefs::Open(dir.path() / "prefs.db");
    EXPECT_FALSE(DataManager::LoadFromPlayerPrefs<Stage>("never"));

    Stage record = RichStage();
    {
        engine::LogCapture log;
        DataManager::SaveToPlayerPrefs("EditStage", record);
        EXPECT_TRUE(log.Contains("\"limit_Move\": 27")); // the readable text goes to the debug log
    }
    // Saving a Stage also sets a flag named after the key plus IsSave; the mission record saved
    // below must leave its own flag unset.
    EXPECT_TRUE(SecurityPlayerPrefs::GetBool("EditStageIsSave", false));
    EXPECT_NE(SecurityPlayerPrefs::GetString("EditStage", "").find("\"lm\": 27"), std::string::npos); // packed
    const auto back = DataManager::LoadFromPlayerPrefs<Stage>("EditStage");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);

    DataManager::SaveToPlayerPrefs("Mission", MissionInfo{MissionType::Jam, MissionKind::Jam, 9});
    EXPECT_FALSE(SecurityPlayerPrefs::GetBool("MissionIsSave", false));
    EXPECT_EQ(DataManager::LoadFromPlayerPrefs<MissionInfo>("Mission"), (MissionInfo{MissionType::Jam, MissionKind::Jam, 9}));

    // Cut off right after the colon, so the value exists in the store but can't be read; the log
    // has to name the key it came from.
    SecurityPlayerPrefs::SetString("Broken", "{\"count\": ");
    engine::LogCapture log;
    EXPECT_FALSE(DataManager::LoadFromPlayerPrefs<MissionInfo>("Broken"));
    EXPECT_TRUE(log.Contains("error Load Data!!!!!!!!!!!!!!Broken"));
    // Deletion needs the open store, and closing comes before the temporary folder goes out of
    // scope with the database file in it.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Close();
}

TEST(DataManagerTest, FilesWithBackslashPathsAndByteOrderMarks) {
    TempDir dir;
    const std::string slash = (dir.path() / "sub" / "w.txt").string();
    std::string backslash = slash;
    std::replace(backslash.begin(), backslash.end(), '/', '\\');
    ASSERT_TRUE(JFileMgr::Directory_Create((dir.path() / "sub").string()));
    WorldData w;
    w.Set(7, MissionType::Bear);
    ASSERT_TRUE(DataManager::SaveToFile(backslash, w));
    // The save was given backslashes, yet the file is found under forward slashes. They were taken
    // as separators, not as characters of one long file name.
    EXPECT_TRUE(JFileMgr::File_Exist(slash));
    // Records saved this way are indented with tabs and have carriage-return line ends, unlike the
    // packed stage text.
    EXPECT_EQ(ReadFile(slash).rfind("\xEF\xBB\xBF{\r\n\t\"m_DicMissionType\": ", 0), 0u);
    const auto back = DataManager::LoadFromFile<WorldData>(backslash);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Find(7), MissionType::Bear);

    engine::LogCapture log;
    EXPECT_FALSE(DataManager::LoadFromFile<WorldData>(slash + ".missing"));
    EXPECT_TRUE(log.Contains("LoadFromFile Path: " + slash + ".missing"));
}

TEST(DataManagerTest, MissingOrDamagedWeightTables) {
    TempDir dir;
    ScopedResources resources(dir.path());
    {
        // The folder is still empty. Both weight tables then come back in full size with zeros, 10
        // rows of 21 and 5 of 15, so callers can index them; the world list has no such substitute
        // and gives nothing.
        engine::LogCapture log;
        const MysteryData m = DataManager::LoadMysteryData(0);
        const S_TreeData t = DataManager::LoadSTreeData(0);
        EXPECT_TRUE(log.Contains("LoadMysteryData"));
        EXPECT_TRUE(log.Contains("S_TreeData.txt 파일이 존재하지 않습니다."));
        EXPECT_EQ(m.List_Prob, std::vector<std::vector<int>>(10, std::vector<int>(21, 0)));
        EXPECT_EQ(m.total, std::vector<int>(10, 0));
        EXPECT_EQ(t.List_Prob, std::vector<std::vector<int>>(5, std::vector<int>(15, 0)));
        EXPECT_EQ(t.total, std::vector<int>(5, 0));
        EXPECT_FALSE(DataManager::LoadWorld(0));
    }
    // Two short rows with a negative weight. Loading pads them to 10 rows of 21, and -3 adds
    // nothing, so the first total is 1 + 2 = 3 and the second row's item total is 4.
    WriteFile(dir.path() / "Data/Stage/Item/MysteryData.txt", "{\"List_Prob\": [[1, 2, -3], [4]]}");
    WriteFile(dir.path() / "Data/Stage/Item/S_TreeData.txt", "{\"List_Prob\": \"nope\"}");
    engine::LogCapture log;
    const MysteryData m = DataManager::LoadMysteryData(0);
    EXPECT_TRUE(log.Contains("repaired"));
    ASSERT_EQ(m.List_Prob.size(), 10u);
    EXPECT_EQ(m.List_Prob[0].size(), 21u);
    EXPECT_EQ(m.total[0], 3);
    EXPECT_EQ(m.totalonlyItem[1], 4);
    // A List_Prob of the wrong kind ends in the same zero totals as a missing file.
    EXPECT_EQ(DataManager::LoadSTreeData(0).total, std::vector<int>(5, 0));
}

// ---- what the game ships -----------------------------------------------------------

TEST(ShippedDataTest, EveryCampaignStageLoads) {
    const auto world = DataManager::LoadWorld(0);
    ASSERT_TRUE(world);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        engine::LogCapture log;
        const auto stage = DataManager::LoadStage(n, 0);
        ASSERT_TRUE(stage);
        // A stage that loaded only after a repair or with a dropped cell would have logged it, so
        // silence is part of the check.
        EXPECT_TRUE(log.Lines().empty());
        for (int i = 0; i < Stage::CellCount; ++i) {
            EXPECT_EQ(stage->items[static_cast<size_t>(i)], ItemType::Normal);
            EXPECT_EQ(stage->colors[static_cast<size_t>(i)], ColorType::Rnd);
            EXPECT_EQ(stage->panels[static_cast<size_t>(i)].listinfo,
                      (std::vector<PanelData>{{PanelType::Default_Full, -1, 0, ""}}));
        }
        const int colours = static_cast<int>(std::count(stage->appearColor.begin(), stage->appearColor.end(), true));
        EXPECT_TRUE(colours == 5 || colours == 6);
        EXPECT_EQ(std::count(stage->defaultSpawnLine.begin(), stage->defaultSpawnLine.end(), true), 9);
        EXPECT_GE(stage->limit_Move, 20);
        EXPECT_LE(stage->limit_Move, 30);
        EXPECT_LT(stage->scoreStar1, stage->scoreStar2);
        EXPECT_LT(stage->scoreStar2, stage->scoreStar3);
        ASSERT_FALSE(stage->missionInfo.empty());
        for (const auto& goal : stage->missionInfo) {
            if (stage->isScoreMission) {
                EXPECT_EQ(goal.type, MissionType::Score);
            } else {
                EXPECT_TRUE(stage->isOrderNMission);
                EXPECT_EQ(goal.type, MissionType::OrderN);
                const int kind = static_cast<int>(goal.kind);
                // Kinds are compared with the number of colours in play: on a stage with five, a
                // goal of kind 6 could never be met.
                EXPECT_TRUE(kind >= 1 && kind <= colours) << "goal colour must appear";
                EXPECT_GE(goal.count, 10);
                EXPECT_LE(goal.count, 25);
            }
        }
        EXPECT_EQ(world->Find(n), stage->missionType);

        // The shipped file is the packed form of its readable record.
        Stage readable = *stage;
        // The keys depend on the shuffle and change from one packing to the next, so they are
        // blanked before the record is written out and compared with its source character by
        // character.
        readable._ORIKey = readable._ORCKey = readable._ORPKey = "";
        const auto source = JFileMgr::File_Read_String(std::string(MATCH3_SOURCE_DIR) + "/tools/stages/" +
                                                       std::to_string(n) + ".json");
        ASSERT_TRUE(source);
        EXPECT_EQ(JsonWriter::Pretty(JsonFields::Write(readable)), *source);
    }
}

TEST(ShippedDataTest, WorldAndWeightTables) {
    const auto world = DataManager::LoadWorld(0);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->m_DicMissionType.size(), 292u);
    // Keys are stage numbers held as text, while Find takes the number itself.
    EXPECT_NE(world->m_DicMissionType.find("7"), world->m_DicMissionType.end());
    EXPECT_EQ(world->m_DicMissionType.begin()->first, "1");
    EXPECT_EQ(world->Find(292).has_value(), true);
    EXPECT_FALSE(world->Find(293));

    engine::LogCapture log;
    const MysteryData m = DataManager::LoadMysteryData(0);
    const S_TreeData t = DataManager::LoadSTreeData(0);
    EXPECT_TRUE(log.Lines().empty());
    for (int row = 0; row < MysteryData::RowCount; ++row) {
        // Zero totals are what a missing or unreadable table yields, so a row above zero shows
        // that real weights were read.
        EXPECT_GT(m.total[static_cast<size_t>(row)], 0);
        EXPECT_GT(m.totalonlyItem[static_cast<size_t>(row)], 0);
    }
    for (int row = 0; row < S_TreeData::RowCount; ++row) EXPECT_GT(t.total[static_cast<size_t>(row)], 0);
}

} // namespace
