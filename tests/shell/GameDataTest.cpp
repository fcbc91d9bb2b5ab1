/*
 * Tests how the player's data is kept: the fields of GameData, the record stored per stage (SSD)
 * and the string of best stars that sums those records up. The fixture opens a store of its own
 * for each test, and values are often written through one GameData and read through another, so
 * that the store is tested and not just the object. The cases cover defaults, a restore from a
 * backup, counters at their limit, damaged records and the JSON form of a saved game.
 */
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "shell/GameData.h"
#include "shell/SecurityPlayerPrefs.h"
#include "stages/DataManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>
#include <unistd.h>

namespace fs = std::filesystem;
using Prefs = SecurityPlayerPrefs;

namespace {

// Gives each test an empty store with fixed keys, then puts the shared state back. Settings, the
// open store and GameData's hooks are static, so whatever a test left in them would reach the next
// one.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::Settings::All();
        engine::Settings::Set({{"store", {{"keyPassphrase", "record key phrase"},
                                          {"valuePassphrase", "record value phrase"},
                                          {"salt", "00112233445566ff"}}}});
        // The keys have to be read again after the settings change; until then the store would go
        // on with the earlier ones.
        Prefs::ReloadKeys();
        // The process id keeps test programs running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("m3_gamedata_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        engine::PlayerPrefs::Open(dir_ / "prefs.db");
        engine::PlayerPrefs::DeleteAll();
        GameData::WorldStageCount = nullptr;
        GameData::MapCurrentStage = nullptr;
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        // The store is closed before its folder is removed, so no open file is left in it.
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
        GameData::WorldStageCount = nullptr;
        GameData::MapCurrentStage = nullptr;
        engine::Settings::Set(saved_);
        // Same order as in SetUp: first the settings, then the keys taken from them.
        Prefs::ReloadKeys();
    }
    nlohmann::json saved_;
    fs::path dir_;
};

TEST_F(GameDataTest, FreshStoreLoadsTheDefaults) {
    GameData data;
    data.LoadData_PlayerPrefs(false);
    EXPECT_TRUE(data.GamePlayFirst);
    EXPECT_EQ(data.PVPStemina, 5);
    EXPECT_EQ(data.RateRecodeIndex, 49);
    EXPECT_TRUE(data.Bg_Snd);
    EXPECT_TRUE(data.Effect_Snd);
    EXPECT_EQ(data.Notification, 1);
    EXPECT_EQ(data.MyItemCnt, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(data.MyGold, 0);
    EXPECT_EQ(data.CurrentStage, 0);
    EXPECT_EQ(data.CharacterInventory, 0);
    EXPECT_FALSE(data.LoginChk);
    EXPECT_TRUE(data.BestStartData.empty());
    EXPECT_TRUE(data.BestStars.empty());
}

// The key strings are the stored format, odd spellings such as "CurrenPart" and "GamePalyFirst"
// included. Correcting one in the code alone would make the value saved under it read as its
// default.
TEST_F(GameDataTest, FieldsLoadFromTheirOwnKeys) {
    Prefs::SetInt("MyGold", 1234);
    Prefs::SetInt("RewardIndexKey", 3);
    // The number in the key is the index in the list, so MyItem1 fills the middle entry and the
    // others stay 0.
    Prefs::SetInt("MyItem1", 7);
    Prefs::SetInt("CurrenPart", 2);
    Prefs::SetBool("GamePalyFirst", false);
    Prefs::SetBool("isBGM", false);
    Prefs::SetInt("GPGSmybestscore", 99000);
    Prefs::SetLong("CharacterInventory", 5);
    GameData data;
    data.LoadData_PlayerPrefs(false);
    EXPECT_EQ(data.MyGold, 1234);
    EXPECT_EQ(data.MyRewardStarIndex, 3);
    EXPECT_EQ(data.MyItemCnt, (std::vector<int>{0, 7, 0}));
    EXPECT_EQ(data.CurrentPart, 2);
    EXPECT_FALSE(data.GamePlayFirst);
    EXPECT_FALSE(data.Bg_Snd);
    EXPECT_EQ(data.MyBestScore, 99000);
    EXPECT_EQ(data.CharacterInventory, 5);
}

TEST_F(GameDataTest, BestStarsNeverFallAndReachTheMapsNextStage) {
    GameData data;
    data.CurrentStage = 3;
    data.SetBestStarCount(5, 3, false);
    // The lower count that follows must not replace the 3.
    data.SetBestStarCount(5, 2, false);
    EXPECT_EQ(data.GetBestStarCount(5), 3);

    data.SetBestStarCount(2, 1, false);
    // The digit at place n belongs to stage n, so one star on stage 2 gives "0100". With the
    // current stage at 3 the string has four digits, and stage 5 falls outside it though its stars
    // are still known.
    EXPECT_EQ(data.BestStartData, "0100"); // stages 1 to current + 1
    EXPECT_EQ(Prefs::GetString("BestStartData", ""), "0100");

    // A count outside 0..3 would shift every later digit; it is held to 3.
    data.SetBestStarCount(1, 12, false);
    EXPECT_EQ(data.BestStartData, "3100");
}

TEST_F(GameDataTest, StoredBestStarsFillTheCacheAtLoad) {
    Prefs::SetString("BestStartData", "321");
    GameData data;
    data.LoadData_PlayerPrefs(false);
    EXPECT_EQ(data.GetBestStarCount(1), 3);
    EXPECT_EQ(data.GetBestStarCount(2), 2);
    EXPECT_EQ(data.GetBestStarCount(3), 1);
    // A stage past the string asks its own record.
    SSD sd;
    sd.BestStartCnt = 2;
    data.SSD_Save(4, sd);
    EXPECT_EQ(data.GetBestStarCount(4), 2);
}

// Loading with true builds the string anew from the stage records and ignores any stored one.
TEST_F(GameDataTest, GoogleSaveRebuildsBestStarsFromTheStageRecords) {
    GameData data;
    SSD a, b;
    a.BestStartCnt = 2;
    b.BestStartCnt = 3;
    data.SSD_Save(1, a);
    data.SSD_Save(3, b);
    // The stage count sets the length of the string: stages 1 to 4 are asked, and 2 and 4, which
    // have no record, give the zeros in "2030".
    GameData::WorldStageCount = [] { return 4; };
    data.LoadData_PlayerPrefs(true);
    EXPECT_EQ(data.BestStartData, "2030");
}

// A restore may bring another device's record: each stage it carries gets a new record
// holding only the restored stars; what the backup does not carry stays as it was.
TEST_F(GameDataTest, RestoreReplacesTheStageRecordsItCarriesAndNothingElse) {
    GameData local;
    // Every field is set to something other than zero, so a value that survives the restore shows
    // up in the comparison.
    SSD played;
    played.BestScore = 5000;
    played.BestStartCnt = 3;
    played.FailCount = 4;
    played.TotalPlayCnt = 9;
    played.TotalClearCnt = 2;
    played.TotalFailCnt = 7;
    local.SSD_Save(2, played);
    local.SSD_Save(5, played); // beyond the backup's stages
    Prefs::SetString("DisplayName", "device name");
    Prefs::SetBool("isUsedFacebookCoupon", true);

    GameData restored;
    // Three digits mean the backup carries stages 1 to 3. The record on stage 2 is therefore
    // replaced and the one on stage 5 is not.
    restored.BestStartData = "321";
    restored.MyGold = 700;
    restored.SaveData_PlayerPrefs(false);

    // A new object has no stars cached, so what it returns was really written to the store.
    GameData fresh;
    SSD expected;
    for (const auto& [stage, stars] : {std::pair{1, 3}, {2, 2}, {3, 1}}) {
        // Only the stars change from stage to stage and all other fields stay at zero. Stage 2
        // drops from 3 stars to 2 here: unlike SetBestStarCount, a restore may lower them.
        expected.BestStartCnt = stars;
        EXPECT_EQ(fresh.SSD_GetData(stage), expected) << "stage " << stage;
    }
    EXPECT_EQ(fresh.SSD_GetData(5), played);
    EXPECT_EQ(restored.GetBestStarCount(2), 2);
    fresh.LoadData_PlayerPrefs(false);
    EXPECT_EQ(fresh.MyGold, 700);
    EXPECT_EQ(fresh.BestStartData, "321");
    // The restored data never set these two, and saving it must not write its defaults over them.
    EXPECT_EQ(fresh.DisplayName, "device name");
    EXPECT_TRUE(fresh.isUsedFacebookCoupon);
}

TEST_F(GameDataTest, StageRecordCountersAddUpAndStore) {
    GameData data;
    // Each call returns the count after adding, and a stage with no record starts from zero.
    EXPECT_EQ(data.SSD_TotalPlayCnt_Plus(7), 1);
    EXPECT_EQ(data.SSD_TotalPlayCnt_Plus(7), 2);
    EXPECT_EQ(data.SSD_TotalClearCnt_Plus(7), 1);
    EXPECT_EQ(data.SSD_TotalFailCnt_Plus(7), 1);
    // Read through another object, so the counts come from the store.
    const SSD sd = GameData().SSD_GetData(7);
    EXPECT_EQ(sd.TotalPlayCnt, 2);
    EXPECT_EQ(sd.TotalClearCnt, 1);
    EXPECT_EQ(sd.TotalFailCnt, 1);
    EXPECT_EQ(sd.BestScore, 0);
    // SSD_Load returns an empty optional for a stage never saved, which tells it apart from a
    // record full of zeros.
    EXPECT_FALSE(data.SSD_Load(8).has_value());
}

// Adding one to the largest int is undefined in C++, so a full counter has to stay where it is
// instead of wrapping round to a negative count.
TEST_F(GameDataTest, StageRecordCountersStopAtTheirLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    GameData data;
    SSD full;
    full.TotalPlayCnt = full.TotalClearCnt = full.TotalFailCnt = kMax;
    data.SSD_Save(7, full);
    EXPECT_EQ(data.SSD_TotalPlayCnt_Plus(7), kMax);
    EXPECT_EQ(data.SSD_TotalClearCnt_Plus(7), kMax);
    EXPECT_EQ(data.SSD_TotalFailCnt_Plus(7), kMax);
    EXPECT_EQ(data.SSD_GetData(7), full);
}

TEST_F(GameDataTest, MissionStageRecordsLogButStillWork) {
    engine::LogCapture log;
    GameData data;
    // Stage 10001 is a mission stage. The line logged asks callers to keep such stages out of the
    // save data, but the record is still written and read.
    data.SSD_Save(10001, SSD{});
    EXPECT_EQ(data.SSD_GetData(10001), SSD{});
    EXPECT_TRUE(log.Contains("Save : 미션스테이지는 세이브데이타에 접근하지 않도록 해주세요!"));
    EXPECT_TRUE(log.Contains("GetData : 미션스테이지는 세이브데이타에 접근하지 않도록 해주세요!"));
}

TEST_F(GameDataTest, CorruptStageRecordReadsZeroedAndLosesNothingElse) {
    GameData data;
    SSD good;
    good.BestScore = 4200;
    good.FailCount = 3;
    data.SSD_Save(4, good);
    Prefs::SetInt("MyGold", 55);
    // Four kinds of damage: text cut short, an array where an object belongs, a field of the wrong
    // type, and something that is not JSON at all.
    for (const char* bad : {"{\"BestScore\": 12", "[1, 2, 3]", "{\"BestScore\": \"many\"}", "not json"}) {
        SCOPED_TRACE(bad);
        Prefs::SetString("SSD_5", bad);
        engine::LogCapture log;
        // No part of a damaged record is used; the whole record comes back zeroed.
        EXPECT_EQ(data.SSD_GetData(5), SSD{});
        EXPECT_TRUE(log.Contains("error Load Data!!!!!!!!!!!!!!SSD_5"));
        EXPECT_EQ(Prefs::GetString("SSD_5", ""), bad); // left for the game's next write
    }
    // The damage stays with its own key: the neighbouring stage and the general fields still load.
    EXPECT_EQ(data.SSD_GetData(4), good);
    data.LoadData_PlayerPrefs(false);
    EXPECT_EQ(data.MyGold, 55);
    // The game's own write replaces it.
    EXPECT_EQ(data.SSD_TotalPlayCnt_Plus(5), 1);
    EXPECT_EQ(data.SSD_GetData(5).TotalPlayCnt, 1);
}

// A stored stage record nested past any record's depth reads as a zeroed record with a
// line, instead of overflowing the stack on every start of its stage.
TEST_F(GameDataTest, ADeeplyNestedStageRecordIsRefusedBeforeParsing) {
    GameData data;
    // The brackets are balanced, so only the depth, 30,000 levels against a limit of 8, can be the
    // reason for the refusal.
    Prefs::SetString("SSD_6", "{\"BestScore\": " + std::string(30'000, '[') + std::string(30'000, ']') + "}");
    engine::LogCapture log;
    EXPECT_EQ(data.SSD_GetData(6), SSD{});
    EXPECT_TRUE(log.Contains("error Load Data!!!!!!!!!!!!!!SSD_6 nested deeper than 8 levels"));
    // The same limit holds for a whole saved game, here with braces that are never closed.
    EXPECT_FALSE(DataManager::Deserialize<GameData>("{\"BestStars\": " + std::string(60'000, '{')));
    EXPECT_TRUE(log.Contains("Deserialize: nested deeper than 8 levels"));
}

// Each character is one bit of the inventory: number 3 sets the value 8. Number 9 would need bit
// 9, outside the low byte, so setting it changes nothing and asking for it gives false, as does a
// negative number.
TEST_F(GameDataTest, OwnedCharactersKeepTheLowByte) {
    GameData data;
    data.SetHasCharacter(3, true);
    EXPECT_TRUE(data.GetHasCharacter(3));
    EXPECT_FALSE(data.GetHasCharacter(2));
    data.SetHasCharacter(9, true);
    EXPECT_EQ(data.CharacterInventory, 8);
    EXPECT_FALSE(data.GetHasCharacter(9));
    EXPECT_FALSE(data.GetHasCharacter(-1));
    data.SetHasCharacter(3, false);
    EXPECT_FALSE(GameData().GetHasCharacter(3));
}

TEST_F(GameDataTest, SavedGameFormRoundTrips) {
    GameData data;
    data.BestStars = {{1, 3}, {12, 2}};
    data.BestStartData = "32";
    data.MyGold = 900;
    data.MyItemCnt = {2, 1, 0};
    data.CharacterInventory = 6;
    data.DisplayName = "Mina";
    nlohmann::ordered_json j;
    to_json(j, data);
    // JSON object keys are strings, so stage 12 is written as "12" and has to be turned back into
    // a number when read.
    EXPECT_EQ(j["BestStars"]["12"], 2);
    EXPECT_FALSE(j.contains("sd_key"));
    GameData back;
    from_json(j, back);
    // Two entries in the map, one with a two-digit stage, check that the keys come back as the
    // same numbers.
    EXPECT_EQ(back.BestStars, data.BestStars);
    EXPECT_EQ(back.MyItemCnt, data.MyItemCnt);
    EXPECT_EQ(back.MyGold, 900);
    EXPECT_EQ(back.CharacterInventory, 6);
    EXPECT_EQ(back.DisplayName, "Mina");
}

} // namespace
