/*
 * Follows the reward balloon from the weighted draw through its flight to the payment for a
 * watched ad. The draw is tested on plain FreeBox rows without a scene. The rest uses
 * BalloonScene, where the balloon takes off after a one-second wait, isPaly holds the timer during
 * the flight and an open offer, and RewardResult pays out according to the reward type.
 */
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "stages/Stage.h"
#include "stages/TutorialManager.h"
#include "support/BoardTestScene.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/RewardBox.h"
#include "ui/ingame/TwoButtonPopup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

TEST(RewardBoxDraw, TheFirstRowWhoseRunningSumIsAboveTheDrawIsTaken) {
    struct Case {
        std::vector<int> weights;
        bool moves;
        int r;
        int picked; // row index
    };
    // The weights 50, 30, 20 give running sums of 50, 80 and 100. A draw of 49 is below 50 and
    // takes row 0, 50 is not and takes row 1, 79 is still below 80, and 99 falls to row 2.
    const Case cases[] = {
        {{50, 30, 20}, false, 0, 0},  {{50, 30, 20}, false, 49, 0}, {{50, 30, 20}, false, 50, 1},
        {{50, 30, 20}, false, 79, 1}, {{50, 30, 20}, false, 99, 2}, {{50, 30, 20}, true, 50, 1},
        {{0, 0, 0}, false, 0, 2}, // no sum above 0: the last row
    };
    for (const Case& c : cases) {
        std::vector<FreeBox> rows;
        for (size_t i = 0; i < c.weights.size(); ++i) {
            FreeBox row;
            row.index = static_cast<int>(i);
            (c.moves ? row.rate2 : row.rate1) = c.weights[i];
            (c.moves ? row.rate1 : row.rate2) = 1000; // the other column plays no part
            rows.push_back(row);
        }
        const FreeBox* got = RewardBox::RewardAt(rows, c.moves, c.r);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->index, c.picked) << "r " << c.r << " moves " << c.moves;
        // RewardAt also writes the running sums into the rows, 50 + 30 = 80 for the second one,
        // even when the draw has already stopped at the first.
        if (c.weights[0] == 50) EXPECT_EQ(c.moves ? rows[1].accumulateRate2 : rows[1].accumulateRate1, 80);
    }
    std::vector<FreeBox> none;
    EXPECT_EQ(RewardBox::RewardAt(none, false, 0), nullptr);
}

// A stage on screen with a balloon armed to fly after one second of idle play.
struct BalloonScene {
    testsupport::BoardTestScene scene;
    RewardBox* box = nullptr;
    GameManager* gm = GameManager::Instance();
    BalloonScene() {
        scene.Start(testsupport::MakeStage(testsupport::FixedRows()), 1);
        scene.RunUntilSettled();
        Popup_Manager::INSTANCE()->Init();
        box = RewardBox::Attach(engine::GameObject::Create("Stage")->transform());
        scene.mgr().RewardBox = engine::Ref<RewardBox>(box);
        // Written after Attach, so these values replace the ones it set and the take-off time is
        // known: one second from here.
        box->Count = 0;
        box->m_Time = 0;
        box->m_StartDelayTiem = 1;
    }
    void Seconds(float s) { scene.engine().StepFrames(static_cast<int>(s * 60 + 0.5f)); }
    bool Flying() const { return box->m_RewardBoxObj->activeSelf(); }
};

TEST(RewardBoxFlight, ItWaitsForIdlePlayWithoutATutorialAndBonusTimeHidesIt) {
    BalloonScene s;
    MatchManager& m = s.scene.mgr();
    TutorialManager::Instance()->isTutorial = true;
    s.Seconds(2);
    EXPECT_FALSE(s.Flying()) << "a tutorial page holds the timer";
    TutorialManager::Instance()->isTutorial = false;
    m.m_StepType = StepType::Matching;
    s.Seconds(2);
    EXPECT_FALSE(s.Flying()) << "pieces still moving";
    m.m_StepType = StepType::Wait;
    m.m_MatchState = MatchState::PrepareGame;
    s.Seconds(0.1f);
    EXPECT_FALSE(s.Flying()) << "not in play";
    m.m_MatchState = MatchState::Playing;
    // A tenth of a second is enough, because the one-second delay has already run out during the
    // waits above. What was missing was a board at rest in a match being played.
    s.Seconds(0.1f);
    EXPECT_TRUE(s.Flying());
    EXPECT_TRUE(s.box->isPaly);
    // Taking off lengthens the delay by the extension, on top of the 1 that the scene set.
    EXPECT_EQ(s.box->m_StartDelayTiem, 1 + s.box->m_ExtensionDelayTiem);
    s.box->Close(); // as bonus time does
    EXPECT_FALSE(s.Flying());
    EXPECT_FALSE(s.box->isPaly);
    s.Seconds(30);
    EXPECT_FALSE(s.Flying()) << "one flight a stage";
}

TEST(RewardBoxFlight, TheFlightCrossesInTwentyThreeSecondsAndATapThenCloseEndsIt) {
    {
        // The inner block ends this scene before the second one is built, so the two never exist
        // together.
        BalloonScene s;
        s.Seconds(1.2f);
        ASSERT_TRUE(s.Flying());
        engine::GameObject* shaft = s.box->m_ShaftObj.Get();
        // The balloon took off about 0.2 s ago, so this is some 11.2 s into a flight of 23 s, near
        // the middle. The next 12 s bring it to 23.2 s, just past the end.
        s.Seconds(11);
        EXPECT_NEAR(shaft->transform().localPosition().x, 0, 1) << "hovering in the middle";
        s.Seconds(12);
        EXPECT_FALSE(s.Flying());
        EXPECT_FALSE(s.box->isPaly);
    }
    BalloonScene t;
    t.Seconds(1.2f);
    t.box->OnCLickButton();
    t.Seconds(0.5f);
    EXPECT_FALSE(t.Flying());
    // A tap hides the balloon but leaves isPaly set until the offer, popup 40, is answered.
    // Closing the offer clears it, and the 30 s afterwards show that no second flight follows.
    EXPECT_TRUE(t.box->isPaly) << "the offer holds the timer";
    auto* offer = Popup_Manager::INSTANCE()->GetPopup<TwoButtonPopup>(40);
    ASSERT_TRUE(offer);
    offer->OnCloseClickButton();
    EXPECT_FALSE(t.box->isPaly);
    t.Seconds(30);
    EXPECT_FALSE(t.Flying());
}

TEST(RewardBoxGrant, AWatchedAdGrantsTheRewardOfItsType) {
    struct Case {
        const char* name;
        int type;
        const char* kind;
        int reward;
        bool watched;
        int goldAdded, boosterAdded, movesAdded;
        bool goldPopup;
    };
    // item_2 raises MyItemCnt[1], so the number in the name is one above the index. Its amount of
    // 5 is ignored and one booster is added, while gold and moves are added in full.
    const Case cases[] = {
        {"Gold", 0, "coin", 70, true, 70, 0, 0, true},
        {"OneBoosterWhateverTheAmount", 1, "item_2", 5, true, 0, 1, 0, false},
        {"Moves", 2, "move", 5, true, 0, 0, 5, false},
        {"Cancelled", 0, "coin", 70, false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BalloonScene s;
        GameData& data = s.gm->m_GameData;
        // Makes sure index 1 exists before its old value is read for the comparison.
        data.MyItemCnt.resize(3);
        const int gold = data.MyGold;
        const int booster = data.MyItemCnt[1];
        const int moves = s.scene.mgr().m_CSD->limit_Move;
        s.box->m_CurrentReward.type = c.type;
        s.box->m_CurrentReward.kind = c.kind;
        s.box->m_CurrentReward.reward = c.reward;
        s.box->RewardResult(c.watched);
        // Gives popup 39, which opens for gold alone, time to get through its push delay before it
        // is looked for.
        s.Seconds(0.5f);
        EXPECT_EQ(data.MyGold, gold + c.goldAdded);
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", 0), gold + c.goldAdded);
        EXPECT_EQ(data.MyItemCnt[1], booster + c.boosterAdded);
        if (c.boosterAdded) EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem1", -1), booster + 1);
        EXPECT_EQ(s.scene.mgr().m_CSD->limit_Move, moves + c.movesAdded);
        EXPECT_EQ(Popup_Manager::INSTANCE()->isPopupAlive(39), c.goldPopup);
    }
}

} // namespace
