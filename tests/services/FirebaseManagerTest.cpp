/*
 * Checks how analytics events are named before they are sent. Each test logs through the
 * FirebaseManager singleton and reads back the calls a CallRecorder caught, so the assertions are
 * on event name, parameter text and value. The text depends on the parameter, on whether a stage
 * number is given and on cheat mode.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "services/FirebaseManager.h"
#include "shell/GameManager.h"

#include "support/CallRecorder.h"

#include <gtest/gtest.h>

namespace {

class FirebaseManagerTest : public ::testing::Test {
protected:
    FirebaseManager* fb = FirebaseManager::Instance();
    testsupport::CallRecorder calls;
    // A short name for the recorder's list. It must stay declared after calls, because members are
    // initialised in the order of their declaration.
    const std::vector<ManagerCall>& sent = calls.calls;
};

TEST_F(FirebaseManagerTest, StageCategoryPadsToFiveDigits) {
    EXPECT_EQ(FirebaseManager::GetCategoryStage(7), "stage_00007");
    EXPECT_EQ(FirebaseManager::GetCategoryStage(123), "stage_00123");
    EXPECT_EQ(FirebaseManager::GetCategoryStage(9999), "stage_09999");
    EXPECT_EQ(FirebaseManager::GetCategoryStage(10000), "stage_10000");
}

// The stage category goes to a different place for each parameter. score gets it as a prefix,
// behavior is replaced by it, and user has it added to the value, "load" becoming
// "loadstage_10000". location and newuser keep their plain names, newuser even with a stage given.
// move without a stage has an empty category, which leaves "_move".
TEST_F(FirebaseManagerTest, ParameterNamesAndValuesTakeTheCategory) {
    fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::score, 1500, 7);
    fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::behavior, "begin", 12);
    fb->logEvent(FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, std::string("x_click"));
    fb->logEvent(FB_EVENT_NAME::STAGE_LEVEL, FB_EVENT_PARAM_NAME::user, "load", 10000);
    fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::move, 4);
    fb->logEvent(FB_EVENT_NAME::PLAY_TIME, FB_EVENT_PARAM_NAME::newuser, 12.5, 3);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].name, "STAGE");
    EXPECT_EQ(sent[0].text, "stage_00007_score");
    EXPECT_EQ(sent[0].number, 1500);
    EXPECT_EQ(sent[1].text, "stage_00012");
    EXPECT_EQ(sent[1].detail, "begin");
    EXPECT_EQ(sent[2].text, "location");
    EXPECT_EQ(sent[2].detail, "x_click");
    EXPECT_EQ(sent[3].detail, "loadstage_10000");
    EXPECT_EQ(sent[4].text, "_move");
    EXPECT_EQ(sent[5].a, static_cast<int>(FirebaseManager::Kind::Double));
    EXPECT_EQ(sent[5].text, "newuser");
}

TEST_F(FirebaseManagerTest, CheatModeMarksTheEventName) {
    engine::Engine engine;
    // The mark comes from the GameManager's flag, so one has to exist, and the engine before it;
    // without one the event name stays plain, as in the test above.
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->isCheatModeOn = true;
    fb->logEvent(FB_EVENT_NAME::STAGE, FB_EVENT_PARAM_NAME::score, 1500, 7);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "STAGE_test");
}

} // namespace
