/*
 * Checks what the gold box banner pays and reports after a stage result. The fixture starts the
 * main scene from a stored record with stage 4 as the newest and 10 gold. PlayBanner sets or
 * removes that stage's row in the shared table, runs the banner for 120 frames and returns what
 * its two callbacks delivered. The tests compare that with the gold in the game data and in the
 * store.
 */
#include "engine/GameObject.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "support/MainTestScene.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/UI_GoldBoxBanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

using testsupport::MainTestScene;
const auto kQuietHour = testsupport::UtcTime(2026, 12, 27, 7);

// An empty field means that its callback did not come, which differs from one that came with false
// and 0.
struct Heard {
    std::optional<std::pair<bool, int>> checked;
    std::optional<int> ended;
};

// The newest playable stage is number 4 (index 3); the table's row for it is replaced by
// the case's gold, or removed.
Heard PlayBanner(MainTestScene& scene, std::optional<int> gold, bool isClear) {
    auto& rows = TableDataManager::Instance()->m_GoldBoxStage;
    // Older rows for stage 4 go first, so the table holds exactly one such row or none.
    std::erase_if(rows, [](const GoldBoxStage& r) { return r.stage == 4; });
    if (gold) rows.push_back({99, 4, *gold});
    UI_GoldBoxBanner* banner = UI_GoldBoxBanner::Attach(engine::GameObject::Create("Result")->transform());
    Heard heard;
    banner->CheckGoldBoxReward(
        isClear, [&heard](bool isGold, int g) { heard.checked = {isGold, g}; }, [&heard](int g) { heard.ended = g; });
    // The callbacks write to the local by reference, so the frames have to run before it is
    // returned.
    scene.engine().StepFrames(120);
    return heard;
}

class GoldBoxBanner : public ::testing::Test {
protected:
    MainTestScene scene{kQuietHour};
    void SetUp() override {
        // Record and gold are stored before Build so that the scene starts from them.
        MainTestScene::StoreReturningRecord(3);
        SecurityPlayerPrefs::SetInt("MyGold", 10);
        scene.Build();
        scene.engine().StepFrames(12);
    }
    GameData& data() { return scene.gm().m_GameData; }
};

TEST_F(GoldBoxBanner, AClearedStagesGoldIsPaidOnceAndTold) {
    const Heard h = PlayBanner(scene, 300, true);
    ASSERT_TRUE(h.checked);
    EXPECT_EQ(*h.checked, std::make_pair(true, 300));
    EXPECT_EQ(h.ended, 300);
    EXPECT_EQ(data().MyGold, 310);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", 0), 310);
    const Heard again = PlayBanner(scene, std::nullopt, true);
    EXPECT_FALSE(again.checked) << "the row went with its payment";
    EXPECT_EQ(data().MyGold, 310);
}

TEST_F(GoldBoxBanner, ANegativeGoldUnlocksThatCharacter) {
    const Heard h = PlayBanner(scene, -4, true);
    ASSERT_TRUE(h.checked);
    // The flag is false because the prize is not gold; -4 stands for character 4, and the 10 gold
    // stay as they were.
    EXPECT_EQ(*h.checked, std::make_pair(false, -4));
    EXPECT_EQ(h.ended, -4);
    EXPECT_TRUE(data().GetHasCharacter(4));
    EXPECT_TRUE(SecurityPlayerPrefs::GetBool("isPVPCharacterUpdated", false));
    EXPECT_EQ(data().MyGold, 10);
}

TEST_F(GoldBoxBanner, AFailedStageShowsTheClosedBoxAndPaysNothing) {
    const Heard h = PlayBanner(scene, 300, false);
    ASSERT_TRUE(h.checked);
    // The first callback still comes, with no prize, while the second stays silent.
    EXPECT_EQ(*h.checked, std::make_pair(false, 0));
    EXPECT_FALSE(h.ended);
    EXPECT_EQ(data().MyGold, 10);
}

TEST_F(GoldBoxBanner, WithoutABoxOnTheNewestStageNothingHappens) {
    const Heard h = PlayBanner(scene, std::nullopt, true);
    EXPECT_FALSE(h.checked);
    EXPECT_FALSE(h.ended);
}

} // namespace
