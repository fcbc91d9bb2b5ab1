/*
 * Tests the data of a stage cell and the cell that draws it. Setters collect change bits in the
 * data, InvokeEvent hands them to the listeners in one announcement, and a bound cell redraws from
 * that. Fields with the m_ prefix are written directly to prepare a state before Initialize, while
 * the setters are used for changes the cell should hear about. Initialize binds the cell to its
 * data and has to come before taps or the highlight can do anything.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UISprite.h"
#include "ui/meta/worldmap/ScrollStageItem.h"
#include "ui/meta/worldmap/ScrollStageItemData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Data = ScrollStageItemData;
using Flag = Data::ChangeFlag;
using State = Data::StageClearState;

// InvokeEvent returns whether someone listened, and the bits are cleared just in that case.
TEST(ScrollStageItemData, SettersMarkTheirBitsAndAnUnheardAnnouncementKeepsThem) {
    Data d;
    d.AcquiredStar(0);
    EXPECT_EQ(d.UpdateState, Flag::None) << "the same star count marks nothing";
    d.AcquiredStar(2);
    d.ClearState(State::Completed);
    d.HasGoldBox(false);
    // The gold box bit is expected although its setter was called with false.
    const int expected = static_cast<int>(Flag::AcquiredStarChanged) | static_cast<int>(Flag::ClearState) |
                         static_cast<int>(Flag::HasGoldBox);
    EXPECT_EQ(static_cast<int>(d.UpdateState), expected);
    EXPECT_FALSE(d.InvokeEvent(true));
    EXPECT_EQ(static_cast<int>(d.UpdateState), expected) << "kept for a later announcement";

    std::vector<int> heard;
    auto sub = d.OnDataUpdate.Subscribe([&heard](Flag f, bool) { heard.push_back(static_cast<int>(f)); });
    EXPECT_TRUE(d.InvokeEvent(true));
    // Three changes arrive as one call carrying the combined bits, not as three calls.
    EXPECT_EQ(heard, std::vector<int>{expected});
    EXPECT_EQ(d.UpdateState, Flag::None);
}

class CellTest : public ::testing::Test {
protected:
    // Declared first, so the engine is there before SetUp creates the object and is destroyed
    // after the other members.
    engine::Engine engine;
    ScrollStageItem* cell = nullptr;
    std::shared_ptr<Data> data = std::make_shared<Data>();

    void SetUp() override {
        cell = ScrollStageItem::Build(*engine::GameObject::Create("Stage"));
        // One frame passes between building the cell and a test's first binding.
        engine.Step();
    }
    std::vector<bool> StarsShown() const {
        std::vector<bool> out;
        for (const auto& s : cell->star) out.push_back(s->gameObject().activeSelf());
        return out;
    }
};

TEST_F(CellTest, ACompletedStageDrawsItsStarsOnDarkSlots) {
    data->m_StageIndex = 6;
    data->m_ClearState = State::Completed;
    data->m_AcquiredStar = 2;
    cell->Initialize(data);
    // Indices count from zero and object names from one, so index 6 is Stage_7.
    EXPECT_EQ(cell->gameObject().name(), "Stage_7");
    EXPECT_EQ(cell->StageBG->sprite(), "stage_bg_02");
    for (const auto& slot : cell->StarBG) EXPECT_EQ(slot->sprite(), "star_blank_02");
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(cell->Lock->activeSelf());
}

TEST_F(CellTest, StarChangesShowTheNewStarsAndNeverTakeAnyAway) {
    struct Case {
        int from, to;
        std::vector<bool> shown;
    };
    // Going from 3 to 2 keeps all three stars on screen, though the data now says 2.
    const Case cases[] = {{1, 3, {true, true, true}}, {3, 2, {true, true, true}}, {0, 1, {true, false, false}}};
    for (const Case& c : cases) {
        data = std::make_shared<Data>();
        data->m_ClearState = State::Completed;
        data->m_AcquiredStar = c.from;
        // The same cell is bound again for each case, so binding must also hide stars left from
        // before: the last case starts at 0 after three were showing.
        cell->Initialize(data);
        data->AcquiredStar(c.to);
        data->InvokeEvent(false);
        EXPECT_EQ(StarsShown(), c.shown) << c.from << " -> " << c.to;
    }
}

TEST_F(CellTest, ALockedStageOpensWhenItsStateChanges) {
    data->m_ClearState = State::Inaccessible;
    // A locked stage with a star requirement shows its gateway as well as the lock.
    data->m_NeedStar = 40;
    cell->Initialize(data);
    EXPECT_EQ(cell->StageBG->sprite(), "stage_bg_01");
    EXPECT_TRUE(cell->Lock->activeSelf());
    EXPECT_TRUE(cell->GateWay->activeSelf());
    data->ClearState(State::Playable);
    data->MissionTypeSpriteName("button3");
    // Both changes go out together; before this call the cell still draws the locked stage.
    data->InvokeEvent(true);
    EXPECT_EQ(cell->StageBG->sprite(), "stage_bg_02");
    EXPECT_FALSE(cell->Lock->activeSelf());
    EXPECT_FALSE(cell->GateWay->activeSelf());
    EXPECT_EQ(cell->StageTypeSprite->sprite(), "button3");
    EXPECT_TRUE(cell->StageTypeSprite->gameObject().activeSelf());
}

TEST_F(CellTest, ARebindHearsOnlyTheNewStage) {
    cell->Initialize(data);
    auto other = std::make_shared<Data>();
    other->m_StageIndex = 9;
    cell->Initialize(other);
    data->StageIndex(40);
    // The old data has lost its listener, so index 40 can't rename the cell to Stage_41.
    EXPECT_FALSE(data->InvokeEvent(true)) << "no one listens to the old stage any more";
    EXPECT_EQ(cell->gameObject().name(), "Stage_10");
}

TEST_F(CellTest, ATapWithoutDataRaisesNothing) {
    int taps = 0;
    cell->OnStageSeleceted.Add(cell, "probe", [&taps](ScrollStageItemData*) { ++taps; });
    // The handler is already added, so a count of zero means that the cell itself held the tap
    // back.
    cell->StageSelect();
    EXPECT_EQ(taps, 0);
    cell->Initialize(data);
    cell->StageSelect();
    EXPECT_EQ(taps, 1);
}

TEST_F(CellTest, TheHighlightTogglesEveryThreeQuartersOfASecond) {
    cell->Initialize(data); // the first binding makes the task
    cell->PlaySelectVisible();
    ASSERT_TRUE(cell->selectVisibleRunning());
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        // Sampled before each step, at 0, 0.75, 1.5 and 2.25 seconds, so the first value is the
        // state right after the start.
        seen.push_back(cell->VisibleBG->activeSelf());
        engine.Step(0.75f);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
    cell->StopSelectVisible();
    // The fourth step has brought the highlight to its next visible phase, so it is the stop that
    // hides it.
    EXPECT_FALSE(cell->VisibleBG->activeSelf());
    EXPECT_FALSE(cell->selectVisibleRunning());
}

} // namespace
