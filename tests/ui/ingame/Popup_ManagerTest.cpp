/*
 * Drives the popup manager in a full stage scene and checks its stack, dimmer, touch lock,
 * after-close actions, back key, return from pause and full-screen ads. A push puts the index on
 * popup_stack at once, but the object is shown after a delay, during which m_isTouch is false.
 * Tests therefore check the stack right away and let time run before they look at the screen. The
 * table-driven cases each get a fresh scene, so one case's stack and flags don't reach the next
 * through the manager.
 */
#include "board/MatchManager.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/input/Input.h"
#include "engine/render/Label.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "stages/TutorialManager.h"
#include "support/BoardTestScene.h"
#include "ui/ingame/GameContinuePop.h"
#include "ui/ingame/NoticePop.h"
#include "ui/ingame/OneButtonPopup.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/TwoButtonPopup.h"
#include "ui/meta/DailyRewardPop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The stage scene with the popup manager, the game manager and a board, nothing pushed.
struct PopupScene {
    testsupport::BoardTestScene scene;
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    GameManager* gm = GameManager::Instance();

    PopupScene() {
        scene.Start(testsupport::MakeStage(testsupport::FixedRows()));
        scene.RunUntilSettled();
        // Called after the board has settled, so a test starts with an empty stack. The state is
        // set last; it decides what the back key and a pop of an empty stack do.
        pm->Init();
        gm->SetGameState(GAMESTATE::ThreeMatch);
    }
    // Popup_Push takes its popup from popup_index, so the index must be written first. On return
    // the popup is on the stack but still waiting for its delay.
    void Push(int index) {
        pm->popup_index = index;
        pm->Popup_Push();
    }
    // Looks at the object alone and not at the stack, because the star reward box, 44, can be on
    // screen without having been pushed.
    bool Shown(int index) const { return pm->popup_list[index]->activeSelf(); }
    // Press and release each get a frame of their own, so a second Back() counts as a new key
    // press.
    void Back() {
        engine::Input::InjectKeyDown(engine::Key::Back);
        scene.engine().Step();
        engine::Input::InjectKeyUp(engine::Key::Back);
        scene.engine().Step();
    }
    // Rounds to the nearest frame at 60 a second: 1.1 s runs 66 frames, and 0.07 s, which is 4.2
    // frames, runs 4.
    void Seconds(float s) { scene.engine().StepFrames(static_cast<int>(s * 60 + 0.5f)); }
};

// The stage-end popups lead on to other popups or screens; their own tests follow them.
bool LeadsOn(int index) {
    switch (index) {
    case 4: case 14: case 16: case 17: case 18: return true;
    default: return false;
    }
}

TEST(Popup_ManagerTest, EveryIndexOpensAndClosesByItsOwnButton) {
    PopupScene s;
    for (int i = 0; i < Popup_Manager::PopupCount; ++i) {
        if (LeadsOn(i) || i == 44) continue; // 44, the star reward box, is shown directly, never pushed
        s.Push(i);
        // Longer than the 0.2 s push delay, so the popup is on screen and touches are free again
        // before it is closed.
        s.Seconds(0.3f);
        ASSERT_TRUE(s.pm->isPopupAlive(i)) << i;
        // Ties each slot of popup_list to its class, so an object placed at the wrong index fails
        // here.
        EXPECT_EQ(s.pm->popup_list[i]->name(), Popup_Manager::PopupClassName(i));
        // The shared BackClickPop base lets the loop close every popup without knowing its type.
        // The half second after it covers the closing clip.
        s.pm->popup_list[i]->GetComponent<BackClickPop>()->BackButtonClick();
        s.Seconds(0.5f);
        EXPECT_FALSE(s.pm->isPopupAlive(i)) << i;
        EXPECT_TRUE(s.pm->popup_stack.empty()) << i;
        EXPECT_FALSE(s.pm->popup_bg->activeSelf()) << i;
        s.gm->m_isTouch = true; // the goal popup's close starts the stage, which blocks nothing
    }
}

// Each case runs a few steps on a fresh scene and checks what the player would see.
struct StackCase {
    const char* name;
    std::function<void(PopupScene&)> run;
};

class PopupStack : public ::testing::TestWithParam<StackCase> {};

TEST_P(PopupStack, Scenario) {
    PopupScene s;
    GetParam().run(s);
}

// Each entry gets its scene as an argument and captures nothing, so the cases can run alone or in
// any order. PopupScene starts them in the ThreeMatch state with nothing on the stack.
const StackCase kStackCases[] = {
    {"repeated push stands once",
     [](PopupScene& s) {
         s.Push(17);
         s.Push(17); // ignored: the last push
         EXPECT_EQ(s.pm->popup_stack, (std::vector<int>{17}));
         s.Push(33);
         s.Push(17); // pushed again after another push: moves to the top, once
         EXPECT_EQ(s.pm->popup_stack, (std::vector<int>{33, 17}));
         s.Seconds(0.3f);
         s.pm->Popup_Pop();
         EXPECT_FALSE(s.Shown(17));
         EXPECT_TRUE(s.Shown(33));
         // The dimmer has to follow the new top after a pop; left at 17's depth it would no longer
         // lie directly under the notice.
         EXPECT_EQ(s.pm->DimmerDepth(), s.pm->PopupDepth(33) - 1);
         s.pm->Popup_Pop(); // nothing is left hidden under a dimmer
         EXPECT_TRUE(s.pm->popup_stack.empty());
         EXPECT_FALSE(s.pm->popup_bg->activeSelf());
     }},
    {"delays by kind with touch blocked meanwhile",
     [](PopupScene& s) {
         s.Push(6); // child: one frame
         EXPECT_FALSE(s.gm->m_isTouch);
         EXPECT_FALSE(s.Shown(6));
         // One frame is the whole delay of popup 6, and touches come back in the same frame as the
         // popup.
         s.scene.engine().Step();
         EXPECT_TRUE(s.Shown(6));
         EXPECT_TRUE(s.gm->m_isTouch);
         s.Push(17); // parents: 0.2 s
         // 0.15 s is 9 frames, short of the 12 that make 0.2 s. The 0.07 s that follow add 4, so
         // 13 have run when the popup must be up.
         s.Seconds(0.15f);
         EXPECT_FALSE(s.Shown(17));
         EXPECT_FALSE(s.gm->m_isTouch);
         s.Seconds(0.07f);
         EXPECT_TRUE(s.Shown(17));
         EXPECT_TRUE(s.gm->m_isTouch);
         s.Push(39); // kept: the previous push's kind (parents)
         // One frame would have been enough for a child popup. That 39 is still hidden shows that
         // it took over the 0.2 s delay from 17.
         s.scene.engine().Step();
         EXPECT_FALSE(s.Shown(39));
         s.Seconds(0.2f);
         EXPECT_TRUE(s.Shown(39));
     }},
    {"the dimmer lies one below the frontmost, hidden for the truck tutorial and when empty",
     [](PopupScene& s) {
         EXPECT_FALSE(s.pm->popup_bg->activeSelf());
         s.Push(17);
         EXPECT_TRUE(s.pm->popup_bg->activeSelf());
         EXPECT_EQ(s.pm->DimmerDepth(), s.pm->PopupDepth(17) - 1);
         s.Push(33);
         EXPECT_EQ(s.pm->DimmerDepth(), s.pm->PopupDepth(33) - 1);
         // Popup 29 hides the dimmer although three entries are stacked. Popping it must bring the
         // dimmer back under 33, not leave it off until the stack is empty.
         s.Push(29);
         EXPECT_FALSE(s.pm->popup_bg->activeSelf());
         s.pm->Popup_Pop();
         EXPECT_TRUE(s.pm->popup_bg->activeSelf());
         EXPECT_EQ(s.pm->DimmerDepth(), s.pm->PopupDepth(33) - 1);
         s.pm->Popup_Pop();
         EXPECT_EQ(s.pm->DimmerDepth(), s.pm->PopupDepth(17) - 1);
         s.pm->Popup_Pop();
         EXPECT_FALSE(s.pm->popup_bg->activeSelf());
     }},
    {"the after-close action runs again at later pops but pays the daily reward once",
     [](PopupScene& s) {
         // The pause goes in first, so that closing the daily reward leaves another popup whose
         // own close can run the stored action again.
         s.Push(17);
         s.Seconds(0.3f);
         auto* daily = s.pm->GetPopup<DailyRewardPop>(0);
         s.Push(0);
         s.Seconds(0.3f);
         // Fixes the reward at 100 gold, so the payout can be compared with a known amount.
         daily->DailyRewardtype = 0; // what the opening drew, made known
         daily->DailyRewardcnt = 100;
         const int gold = s.gm->m_GameData.MyGold;
         s.gm->m_adsRewardchk = true;
         s.pm->Popup_Pop(); // closing 0 with the ad flag: no payout, the flag is cleared
         EXPECT_EQ(s.gm->m_GameData.MyGold, gold);
         EXPECT_FALSE(s.gm->m_adsRewardchk);
         s.pm->Popup_Pop(); // closing 17 runs 0's action again: paid now, and only now
         EXPECT_EQ(s.gm->m_GameData.MyGold, gold + 100);
         // The stack is already empty here and a pop in a stage opens nothing, so this checks that
         // even such a pop doesn't pay a second time.
         s.pm->Popup_Pop();
         EXPECT_EQ(s.gm->m_GameData.MyGold, gold + 100);
     }},
    {"the notice's action runs at its close and again when the pause closes",
     [](PopupScene& s) {
         s.gm->m_GameData.CurrentStage = 29;
         s.Push(17);
         s.Push(33);
         s.pm->Popup_Pop();
         EXPECT_TRUE(s.gm->m_specialPopchk);
         EXPECT_EQ(s.pm->popup_stack, (std::vector<int>{17}));
         // Cleared by hand. When it is set again after the pause closes, the notice's action must
         // have run a second time.
         s.gm->m_specialPopchk = false;
         s.pm->Popup_Pop();
         EXPECT_TRUE(s.gm->m_specialPopchk);
     }},
    {"an empty-stack pop opens the quit popup on the map and nothing in a stage",
     [](PopupScene& s) {
         // The scene starts in a stage, where popping an empty stack changes nothing. The same
         // call after the switch to the map pushes the quit popup, 13.
         s.pm->Popup_Pop();
         EXPECT_TRUE(s.pm->popup_stack.empty());
         s.gm->SetGameState(GAMESTATE::WorldMap);
         s.pm->Popup_Pop();
         EXPECT_EQ(s.pm->popup_stack, (std::vector<int>{13}));
     }},
    {"a popup closed during its delay is not shown",
     [](PopupScene& s) {
         s.Push(17);
         s.pm->Popup_Pop();
         // Lets the delay run out after the pop. The pending show must find its popup gone, yet
         // touches must still be released, or the game would stay locked.
         s.Seconds(0.3f);
         EXPECT_FALSE(s.Shown(17));
         EXPECT_TRUE(s.gm->m_isTouch);
     }},
    {"isPopupAlive is false for an entry hidden by other code",
     [](PopupScene& s) {
         s.Push(17);
         s.Seconds(0.3f);
         EXPECT_TRUE(s.pm->isPopupAlive(17));
         // Bypasses Popup_Pop, so 17 is still on the stack. isPopupAlive must therefore look at
         // the object as well; 16 was never pushed and is false too.
         s.pm->popup_list[17]->SetActive(false);
         EXPECT_FALSE(s.pm->isPopupAlive(17));
         EXPECT_FALSE(s.pm->isPopupAlive(16));
     }},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, PopupStack, ::testing::ValuesIn(kStackCases),
                         [](const auto& info) {
                             // gtest accepts letters, digits and underscores in a parameterised
                             // test name, so the spaces, commas and dashes of the titles are
                             // replaced. The cast is needed because isalnum is undefined for a
                             // negative char.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

struct BackCase {
    const char* name;
    GAMESTATE state;
    StepType step;
    MatchState match;
    bool tutorial;
    std::vector<int> expected; // the stack after the key
};

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, OnAnEmptyStack) {
    const BackCase& c = GetParam();
    PopupScene s;
    // Set after the scene is built, because its constructor settles the board and switches to
    // ThreeMatch, which would overwrite the case.
    s.gm->SetGameState(c.state);
    s.scene.mgr().m_StepType = c.step;
    s.scene.mgr().m_MatchState = c.match;
    TutorialManager::Instance()->isTutorial = c.tutorial;
    engine::Input::InjectKeyDown(engine::Key::Back);
    // One frame is enough: the key is handled in it, and a popup it opens is on the stack at once
    // although its delay has just begun.
    s.scene.engine().Step();
    EXPECT_EQ(s.pm->popup_stack, c.expected);
    if (c.tutorial) EXPECT_FALSE(TutorialManager::Instance()->isTutorial) << "the key skips the tutorial";
}

// In a stage the key asks for a board at rest, so Matching blocks it, while a cleared stage still
// opens the pause. A running tutorial takes the key first, and nothing is pushed.
const BackCase kBackCases[] = {
    {"MapOpensQuit", GAMESTATE::WorldMap, StepType::Wait, MatchState::Playing, false, {13}},
    {"StageWaitingOpensPause", GAMESTATE::ThreeMatch, StepType::Wait, MatchState::Playing, false, {17}},
    {"StageMovingDoesNothing", GAMESTATE::ThreeMatch, StepType::Matching, MatchState::Playing, false, {}},
    {"StageClearedOpensPause", GAMESTATE::ThreeMatch, StepType::Clear, MatchState::GameClear, false, {17}},
    {"StageTutorialSkips", GAMESTATE::ThreeMatch, StepType::Wait, MatchState::Playing, true, {}},
    {"TitleIgnores", GAMESTATE::Main, StepType::Wait, MatchState::Playing, false, {}},
    {"VersusIgnores", GAMESTATE::PVP, StepType::Wait, MatchState::Playing, false, {}},
};

INSTANTIATE_TEST_SUITE_P(States, BackKey, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Popup_ManagerTest, BackKeyGoesToTheFrontmostAndWaitsForTheDelay) {
    PopupScene s;
    s.gm->SetGameState(GAMESTATE::WorldMap);
    s.pm->popup_list[44]->SetActive(true); // the star reward box is shown outside the stack
    // With an empty stack on the map this key would open the quit popup. The stack staying empty
    // shows that the visible box took the key instead.
    s.Back();
    EXPECT_FALSE(s.Shown(44));
    EXPECT_TRUE(s.pm->popup_stack.empty());

    s.Push(17);
    s.Back(); // during the push delay touches and the key are blocked
    EXPECT_EQ(s.pm->popup_stack, (std::vector<int>{17}));
    s.Seconds(0.3f);
    s.Back(); // the pause stand-in closes with its clip
    s.Seconds(0.5f);
    EXPECT_TRUE(s.pm->popup_stack.empty());
}

struct ResumeCase {
    const char* name;
    MatchState match;
    bool tutorial;
    bool popupOpen;
    bool opensPause;
};

class Resume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(Resume, InAStage) {
    const ResumeCase& c = GetParam();
    PopupScene s;
    s.scene.mgr().m_MatchState = c.match;
    TutorialManager::Instance()->isTutorial = c.tutorial;
    if (c.popupOpen) s.Push(6);
    // Pausing and unpausing the engine plays the app leaving the foreground and coming back. No
    // frame runs in between, so the pause popup has to be pushed by the return itself.
    s.scene.engine().SetPaused(true);
    s.scene.engine().SetPaused(false);
    // During its delay the pause popup is stacked but not active, so being on top of the stack
    // counts as well. && binds more tightly than ||, which keeps the empty check in front of
    // back().
    EXPECT_EQ(s.pm->isPopupAlive(17) || !s.pm->popup_stack.empty() && s.pm->popup_stack.back() == 17, c.opensPause);
    EXPECT_EQ(s.gm->OnResumechk, c.opensPause);
}

// The first row meets every condition for opening the pause. Each of the other five changes one of
// them, so a failing row names the condition that was ignored.
const ResumeCase kResumeCases[] = {
    {"PlayingOpensPause", MatchState::Playing, false, false, true},
    {"BonusTime", MatchState::BonusTime, false, false, false},
    {"Cleared", MatchState::GameClear, false, false, false},
    {"Failed", MatchState::GameFail, false, false, false},
    {"Tutorial", MatchState::Playing, true, false, false},
    {"PopupOpen", MatchState::Playing, false, true, false},
};

INSTANTIATE_TEST_SUITE_P(States, Resume, ::testing::ValuesIn(kResumeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The two 120 s gates: the resume gate (outside a stage) and the stage-result gate.
TEST(Popup_ManagerTest, FullScreenAdsWaitForTheTenthStageAndComeAtMostOncePerGateEvery120s) {
    // Settings are shared across the process, so the old values are kept and put back at the end.
    // The ad is made ready before the scene is built.
    const nlohmann::json saved = engine::Settings::All();
    nlohmann::json ready = saved;
    ready["ads"]["ready"] = true;
    engine::Settings::Set(ready);
    PopupScene s;
    AdManager* ads = AdManager::Instance();
    s.gm->SetGameState(GAMESTATE::WorldMap);
    // Both gates start open, so during the first calls the stage number alone decides.
    s.gm->m_add_displaychk = true;
    s.gm->m_gameresult_add_displaychk = true;
    // Reads the ad flag straight after the return, then runs 1.1 s so the one-second ad ends and
    // can't be mistaken for a new one by the next call. leaveStage does the same for the other
    // gate.
    auto resume = [&] {
        s.scene.engine().SetPaused(true);
        s.scene.engine().SetPaused(false);
        const bool shown = ads->IsAdPlaying;
        s.Seconds(1.1f);
        return shown;
    };
    auto leaveStage = [&] {
        s.pm->adddisplaysetting();
        const bool shown = ads->IsAdPlaying;
        s.Seconds(1.1f);
        return shown;
    };
    // Stage 9 is one below the limit. The refused calls must not use up a gate either, as both
    // have to show an ad at stage 10.
    s.gm->m_GameData.CurrentStage = 9;
    EXPECT_FALSE(resume());
    EXPECT_FALSE(leaveStage());
    EXPECT_FALSE(s.pm->addisplaychk());
    s.gm->m_GameData.CurrentStage = 10;
    EXPECT_TRUE(s.pm->addisplaychk());
    EXPECT_TRUE(resume());
    EXPECT_TRUE(leaveStage());
    EXPECT_FALSE(resume()); // both gates closed for 120 s
    EXPECT_FALSE(leaveStage());
    // The two ads started at 0 and 1.1 s. Four calls of 1.1 s and this wait bring the clock to
    // 119.4 s, and each gate is then asked 119.4 s after its own ad. With the next two calls and 5
    // s more, each is asked at 126.6 s and opens.
    s.Seconds(115);
    EXPECT_FALSE(resume());
    EXPECT_FALSE(leaveStage());
    s.Seconds(5);
    EXPECT_TRUE(resume());
    EXPECT_TRUE(leaveStage());
    engine::Settings::Set(saved);
}

} // namespace
