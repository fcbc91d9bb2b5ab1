/*
 * Exercises the life of a time bomb's count: where it starts, how each SwitchingApply event lowers
 * it, and what follows when it reaches zero. The early tests fire that event and enter the
 * time-bomb step by hand, so no piece has to move. A later one plays a real drag through to a
 * settled board. The step reports a spent bomb through MissionManager, and ContinueBonus then
 * raises the counts. The bomb tally, the event and the managers are reached through statics, so
 * each test or case builds a new scene before it reads them.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/steps/BaseStep.h"
#include "engine/render/Label.h"
#include "engine/tween/Tweens.h"
#include "support/PowerPieceScene.h"
#include "pieces/items/TimeBombItem.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"
#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using testsupport::Put;
using testsupport::StartFrozen;
using testsupport::BoardTestScene;
using testsupport::MakeStage;

// The stage's first count is what a bomb placed without its own count starts from.
Stage BombStage(int firstCount) {
    Stage s = MakeStage();
    s.TimeBomb_FirstCount = firstCount;
    return s;
}

// The cast gives null if the cell did not receive a TimeBombItem, so callers that skip the check
// rely on the placement working.
TimeBombItem* PutBomb(BoardTestScene& scene, int x, int y) {
    return dynamic_cast<TimeBombItem*>(Put(scene, x, y, ItemType::TimeBomb, ColorType::ORANGE));
}

std::string Shown(const TimeBombItem* bomb) { return bomb->m_TextMesh ? bomb->m_TextMesh->text() : ""; }

// The time-bomb step of a turn that began with a swap.
void RunTimeBombStep(BoardTestScene& scene) {
    // The flag goes up before SetStep, so it is already in place when the step is entered.
    BaseStep::isItemStep = true;
    scene.mgr().SetStep(StepType::TimeBomb);
}
} // namespace

TEST(TimeBomb, CountsDownOnEverySwapAndTicksFromFiveButNotOnItsFirstSetting) {
    BoardTestScene scene;
    StartFrozen(scene, BombStage(6));
    testsupport::SoundRecorder sound{"timebomb_ticking"};
    TimeBombItem* bomb = PutBomb(scene, 2, 2);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(TimeBombItem::m_Count, 1);
    EXPECT_EQ(bomb->m_TimeBombCnt(), 6);
    EXPECT_EQ(Shown(bomb), "6");
    // Firing the event alone stands for one swap: 6 becomes 5, which is already low enough to
    // tick.
    MatchManager::SwitchingApply.Invoke();
    EXPECT_EQ(Shown(bomb), "5");
    EXPECT_TRUE(sound.Played("timebomb_ticking"));
    EXPECT_TRUE(engine::Tweens::IsTweening(&bomb->transform()));

    // A bomb made at 3 shows it quietly; its next move ticks.
    sound.Clear();
    // The 3 passed here takes the place of the stage's 6. The next event then lowers both bombs,
    // this one from 3 to 2 and the older one from 5 to 4.
    TimeBombItem* low = dynamic_cast<TimeBombItem*>(scene.cell(6, 6)->GenItem(ItemType::TimeBomb, ColorType::RED, 3, false, false, true));
    EXPECT_EQ(Shown(low), "3");
    EXPECT_FALSE(sound.Played("timebomb_ticking"));
    MatchManager::SwitchingApply.Invoke();
    EXPECT_EQ(low->m_TimeBombCnt(), 2);
    EXPECT_EQ(bomb->m_TimeBombCnt(), 4);

    // A bomb gone from play counts nothing down.
    scene.cell(6, 6)->ItemDestroy();
    EXPECT_EQ(TimeBombItem::m_Count, 1);
    MatchManager::SwitchingApply.Invoke();
    EXPECT_EQ(bomb->m_TimeBombCnt(), 3);
}

TEST(TimeBomb, TheStepRecordsTheFirstBombAtZeroInCellOrder) {
    BoardTestScene scene;
    StartFrozen(scene, BombStage(1));
    MissionManager* mm = MissionManager::Instance();
    RunTimeBombStep(scene);
    EXPECT_FALSE(mm->IsTimeBombOver) << "no bomb in play";
    // Placed in reverse of cell order: this bomb is at index 1 + 9 * 5 = 46 and the next at 7 + 9
    // * 2 = 25. Picking the oldest bomb would therefore fail the test.
    TimeBombItem* later = PutBomb(scene, 1, 5);
    TimeBombItem* first = PutBomb(scene, 7, 2);
    // Goes from 3 to 2 on the event, so it is still running when the step looks for a spent bomb.
    PutBomb(scene, 4, 4)->SetTimeBombCnt(3);
    MatchManager::SwitchingApply.Invoke();
    ASSERT_EQ(later->m_TimeBombCnt(), 0);
    RunTimeBombStep(scene);
    EXPECT_TRUE(mm->IsTimeBombOver);
    EXPECT_EQ(mm->TimeBombOver.Get(), first);
}

// A bomb at 1 and one move: the bomb in the move's own match is cleared and fails nothing;
// one that survives the cascade fails the stage with moves left, and a continue of type 5
// gives it 5 more and play goes on.
TEST(TimeBomb, ABombThatSurvivesTheMoveAtZeroFailsTheStageUntilAContinue) {
    struct Case {
        const char* name;
        int bombX;
        ColorType color;
        bool fails;
    };
    const Case cases[] = {{"in the match", 0, ColorType::RED, false}, {"out of the way", 8, ColorType::ORANGE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardTestScene scene;
        // Dragging (3, 8) to (2, 8) lines it up with columns 0 and 1 of the bottom row. A bomb at
        // column 0 is part of that match, while one at column 8 is outside it.
        Stage s = MakeStage(testsupport::FixedRows({{0, 8}, {1, 8}, {3, 8}}));
        s.TimeBomb_FirstCount = 1;
        s.items[static_cast<size_t>(c.bombX + 9 * 8)] = ItemType::TimeBomb;
        s.colors[static_cast<size_t>(c.bombX + 9 * 8)] = c.color;
        scene.Start(s);
        ASSERT_TRUE(scene.RunUntilSettled());
        ASSERT_EQ(TimeBombItem::m_Count, 1);
        scene.Drag(3, 8, 2, 8);
        ASSERT_TRUE(scene.RunUntilSettled());
        MissionManager* mm = MissionManager::Instance();
        // Moves remain, so a failure below cannot come from running out of them.
        EXPECT_GT(scene.mgr().m_CSD->limit_Move, 1);
        if (!c.fails) {
            EXPECT_EQ(TimeBombItem::m_Count, 0);
            EXPECT_EQ(scene.mgr().m_MatchState, MatchState::Playing);
            EXPECT_EQ(mm->m_FailType, FailType::None);
            continue;
        }
        EXPECT_EQ(scene.mgr().m_MatchState, MatchState::GameFail);
        EXPECT_EQ(mm->m_FailType, FailType::TimeBombOver);
        auto* bomb = dynamic_cast<TimeBombItem*>(scene.piece(8, 8));
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(mm->TimeBombOver.Get(), bomb);
        // The count goes from 0 to 5, the over flag drops and the match returns to Playing.
        mm->ContinueBonus(5);
        EXPECT_EQ(bomb->m_TimeBombCnt(), 5);
        EXPECT_FALSE(mm->IsTimeBombOver);
        EXPECT_EQ(scene.mgr().m_MatchState, MatchState::Playing);
    }
}

TEST(TimeBomb, ContinuesRaiseTheBombsByTheirType) {
    struct Case {
        int continueType;
        int low, high; // the two bombs after the continue, from 2 and 7
    };
    // Types 0 and 2 lift the bomb at 2 to 5 and leave the one at 7 alone; type 5 adds 5 to both;
    // type 3 changes neither.
    const Case cases[] = {{0, 5, 7}, {2, 5, 7}, {5, 7, 12}, {3, 2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continueType);
        BoardTestScene scene;
        StartFrozen(scene, BombStage(2));
        TimeBombItem* low = PutBomb(scene, 1, 1);
        TimeBombItem* high = PutBomb(scene, 5, 5);
        high->SetTimeBombCnt(7);
        MissionManager::Instance()->ContinueBonus(c.continueType);
        EXPECT_EQ(low->m_TimeBombCnt(), c.low);
        EXPECT_EQ(high->m_TimeBombCnt(), c.high);
    }
}
