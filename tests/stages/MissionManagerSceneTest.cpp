/*
 * Runs the goal keeper inside a fully built stage scene, where it reads live cells, the player's
 * clear counts and the recorded analytics and effect calls. The fixture sets store keys, opens an
 * empty store and builds the scene in that order, and undoes this afterwards. Each test starts a
 * small stage first, since the board and goal state come from it, then changes cells or flags
 * directly and checks what the goal keeper counts, spawns or plays.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "shell/ThreematchScene.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "pieces/items/Item.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/NormalItem.h"
#include "services/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"

#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

// The goal keeper inside the built stage scene: the parts that read the live board, the
// player record and the analytics.
namespace {

namespace fs = std::filesystem;

// A minimal stage: one plain panel on each cell, random pieces in five colours, every column
// spawning, ten moves and a goal of 50 red. Tests that need another goal change the returned copy.
std::shared_ptr<Stage> SmallStage() {
    auto s = std::make_shared<Stage>();
    s->colors.fill(ColorType::Rnd);
    for (auto& p : s->panels) p.listinfo = {PanelData{PanelType::Default_Full, -1, 0, ""}};
    s->defaultSpawnLine.fill(true);
    for (int i = 0; i < 5; ++i) s->appearColor[static_cast<size_t>(i)] = true;
    s->limit_Move = 10;
    s->isOrderNMission = true;
    s->missionInfo = {{MissionType::OrderN, MissionKind::Red, 50}};
    return s;
}

class MissionManagerSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the settings are replaced, so that TearDown can restore the whole set.
        saved_ = engine::Settings::All();
        engine::Settings::Set({{"store", {{"keyPassphrase", "scene key phrase"},
                                          {"valuePassphrase", "scene value phrase"},
                                          {"salt", "0f1e2d3c4b5a6978"}}}});
        // The keys come from the settings just written and must be loaded before the store is
        // first used.
        SecurityPlayerPrefs::ReloadKeys();
        // The process id keeps test programs running side by side out of each other's database.
        dir_ = fs::temp_directory_path() / ("m3_mission_scene_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        engine::PlayerPrefs::Open(dir_ / "prefs.db");
        // A folder left by an earlier run may hold records; a stored clear count would change
        // which play events are sent.
        engine::PlayerPrefs::DeleteAll();
        ThreematchScene::Build();
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        // The database is closed before its folder is removed. Restoring the settings afterwards
        // needs a second key reload, or later tests would go on with this fixture's keys.
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
        engine::Settings::Set(saved_);
        SecurityPlayerPrefs::ReloadKeys();
    }

    int PlayEvents() const {
        int n = 0;
        // Other events share the recorder, so both the event name and a detail starting with
        // "play" are required.
        for (const auto& e : calls.Of("FirebaseManager"))
            if (e.name == "STAGE_LEVEL" && e.detail.rfind("play", 0) == 0) ++n;
        return n;
    }

    // Declared first, so it exists before SetUp builds the scene and is destroyed after the other
    // members.
    engine::Engine engine;
    testsupport::CallRecorder calls;
    nlohmann::json saved_;
    fs::path dir_;
};

TEST_F(MissionManagerSceneTest, FirstMoveOfANeverClearedStageSendsPlayOncePerStart) {
    ASSERT_TRUE(ThreematchScene::StartStage(SmallStage(), 7));
    MissionManager* mm = MissionManager::Instance();
    // Two moves are applied in one start, but just the first may send the event.
    mm->MoveLimitApply();
    mm->MoveLimitApply();
    ASSERT_EQ(PlayEvents(), 1);
    const auto sent = calls.Of("FirebaseManager");
    auto it = std::find_if(sent.begin(), sent.end(), [](const auto& e) { return e.detail.rfind("play", 0) == 0; });
    ASSERT_NE(it, sent.end());
    EXPECT_EQ(it->text, "user"); // the fresh record was never loaded: not a first play
    // The stage number is padded to five digits: 7 becomes 00007.
    EXPECT_EQ(it->detail, "playstage_00007");

    ASSERT_TRUE(ThreematchScene::StartStage(SmallStage(), 7)); // a restart sends it again
    mm->MoveLimitApply();
    EXPECT_EQ(PlayEvents(), 2);

    // One recorded clear is enough to silence the event for stage 8, so the count stays at 2.
    GameManager::Instance()->m_GameData.SSD_TotalClearCnt_Plus(8);
    ASSERT_TRUE(ThreematchScene::StartStage(SmallStage(), 8)); // cleared before: no event
    mm->MoveLimitApply();
    EXPECT_EQ(PlayEvents(), 2);
}

TEST_F(MissionManagerSceneTest, JamCountsFollowTheLiveCells) {
    ASSERT_TRUE(ThreematchScene::StartStage(SmallStage(), 3));
    MatchManager* match = MatchManager::Instance();
    // The flags are set straight on the cells, after the start. Two jam cells and one enemy jam
    // cell must be counted apart: false gives 2, true gives 1.
    match->GetBoard(0, 0)->m_IsJamBoard = true;
    match->GetBoard(1, 0)->m_IsJamBoard = true;
    match->GetBoard(2, 0)->m_isEnemyJamBoard = true;
    EXPECT_EQ(MissionManager::Instance()->CheckJamBoard(false), 2);
    EXPECT_EQ(MissionManager::Instance()->CheckJamBoard(true), 1);
}

// A food stage: three mint cakes to spawn, at most two on the board, no interval.
std::shared_ptr<Stage> FoodStage(int spawnPerMove, bool foodColumns) {
    auto s = SmallStage();
    s->isFoodMission = true;
    s->missionInfo = {{MissionType::Food, MissionKind::MintCake, 3}};
    s->food_MaxExist = 2;
    s->food_Interval = 0;
    s->food_SpawnCnt = spawnPerMove;
    s->foodSpawnLine.fill(foodColumns);
    return s;
}

TEST_F(MissionManagerSceneTest, FoodWaitsForItsColumnOnTopRefills) {
    ASSERT_TRUE(ThreematchScene::StartStage(FoodStage(1, false), 4));
    Board* cell = MatchManager::Instance()->GetBoard(4, 0);
    // No column is open for food, so the call must refuse and leave the budget of three and the
    // spawn flag as they were.
    EXPECT_FALSE(MissionManager::Instance()->CreatFoodItem(cell, true));
    EXPECT_EQ(MissionManager::Instance()->List_MsInfo_Food[0].count, 3);
    EXPECT_FALSE(MissionManager::Instance()->food_Spawn);
}

// A spawn counts against the budget only when a food piece is really on the cell.
TEST_F(MissionManagerSceneTest, FoodSpawnCountsOnlyAPieceThatWasMade) {
    ASSERT_TRUE(ThreematchScene::StartStage(FoodStage(2, true), 4));
    MissionManager* mm = MissionManager::Instance();
    Board* cell = MatchManager::Instance()->GetBoard(4, 0);

    // Without the food templates nothing is made, nothing is spent.
    auto& rows = ItemManager::Instance()->List_Item;
    const auto all = rows;
    std::erase_if(rows, [](const ItemObj& row) { return row.m_ItemType == ItemType::Misson_Food3; });
    EXPECT_FALSE(mm->CreatFoodItem(cell, true));
    EXPECT_EQ(mm->List_MsInfo_Food[0].count, 3);
    EXPECT_EQ(mm->food_SpawnCnt, 0);
    EXPECT_FALSE(mm->food_Spawn);

    rows = all;
    // Same cell, now with the templates present. The budget falls from 3 to 2, the count for this
    // move rises from 0 to 1, and the board holds one food piece.
    ASSERT_TRUE(mm->CreatFoodItem(cell, true));
    ASSERT_NE(cell->m_Item.Get(), nullptr);
    EXPECT_EQ(cell->m_Item.Get()->m_ItemType, ItemType::Misson_Food3);
    EXPECT_EQ(cell->m_Item.Get()->m_Color, ColorType::None);
    EXPECT_EQ(mm->List_MsInfo_Food[0].count, 2);
    EXPECT_EQ(mm->food_SpawnCnt, 1);
    EXPECT_TRUE(mm->food_Spawn);
    EXPECT_EQ(mm->FoodCount(), 1);
}

TEST_F(MissionManagerSceneTest, TimeBombFailAnimationPlaysThenCallsBack) {
    ASSERT_TRUE(ThreematchScene::StartStage(SmallStage(), 5));
    engine.StepFrames(3);
    MissionManager* mm = MissionManager::Instance();
    Item* bomb = MatchManager::Instance()->GetBoard(3, 3)->m_Item.Get();
    ASSERT_NE(bomb, nullptr);
    // An ordinary piece takes the part of the expired bomb; the flag and the reference must both
    // be set before the animation starts.
    mm->IsTimeBombOver = true;
    mm->TimeBombOver = engine::Ref<Item>(bomb);
    testsupport::SoundRecorder sound{"timebomb_explode"};
    // Drops the calls made while the stage started, so the counts and index 0 below belong to the
    // animation alone.
    calls.Clear();
    bool done = false;
    mm->MissionFailAnimation([&] { done = true; });
    // Expected before any time has passed; the burst and its sound come with the 0.35 second step.
    EXPECT_EQ(calls.Count("EffectManager", "BombEffect"), 1);
    EXPECT_EQ(calls.Of("EffectManager")[0].a, static_cast<int>(ColorType::None));
    engine.Step(0.35f);
    EXPECT_EQ(calls.Count("EffectManager", "BigBrustEffect"), 1);
    EXPECT_TRUE(sound.Played("timebomb_explode"));
    EXPECT_FALSE(done);
    // About 1.4 seconds in total, and the callback is checked only after one more short step.
    engine.Step(1.05f);
    engine.Step(0.02f);
    EXPECT_TRUE(done);
}

} // namespace
