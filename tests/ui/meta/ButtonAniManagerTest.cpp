/*
 * Drives the button animations of the map and checks the state the animator ends up in for given
 * start flags, the special-notice flag, presses and a repeated Init. Each test builds its own
 * MapTestScene, sets the game flags, attaches or presses a button and then steps the engine,
 * because the look is read only after a step. LookOf gathers three animator bools and the state
 * name, so a case compares as one value. The last test goes through real map objects and follows a
 * click to the popup it brings to the front.
 */
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "shell/GameManager.h"
#include "support/MapTestScene.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/UI_WorldMap.h"
#include "ui/meta/worldmap/ButtonAniManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::MapTestScene;
using B = ButtonAniManager;

// Dereferences the component unchecked, so the button's object must already carry an Animator.
engine::Animator& Anim(const B& b) { return *b.gameObject().GetComponent<engine::Animator>(); }

// ButtonPress is not part of the look, so the tests read it from the animator directly. The
// defaulted comparison covers all four fields.
struct Look {
    bool idle, display, pop;
    std::string state;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Look& l) {
    return o << "{idle " << l.idle << ", display " << l.display << ", pop " << l.pop << ", " << l.state << "}";
}

Look LookOf(const B& b) {
    const engine::Animator& a = Anim(b);
    return {a.GetBool(B::IdleAni), a.GetBool(B::ButtonDisplay), a.GetBool(B::ButtonPop), a.currentStateName()};
}

TEST(ButtonAniManager, ItsFlagsAndTheSpecialNoticeChooseTheLook) {
    MapTestScene map;
    struct Case {
        const char* name;
        bool idle, display, pop, noticeShown;
        Look look;
    };
    // With idle and display both set, the appearance plays first. The two pop rows differ only in
    // the notice: before it the button pops, after it the pop flag gives way to idle.
    const Case cases[] = {
        {"idle", true, false, false, false, {true, false, false, "Idle"}},
        {"appearing", false, true, false, false, {false, true, false, "Display"}},
        {"appearing then idle", true, true, false, false, {true, true, false, "Display"}},
        {"pop before the notice", false, false, true, false, {false, false, true, "Pop"}},
        {"pop after the notice", false, false, true, true, {true, false, false, "Idle"}},
        {"no flag", false, false, false, true, {false, false, false, "Still"}},
    };
    for (const Case& c : cases) {
        // Set before Attach so the button meets the right notice state from its start.
        map.gm().m_specialPopchk = c.noticeShown;
        B* b = B::Attach(*engine::GameObject::Create(c.name), c.idle, c.display, c.pop);
        map.engine().Step();
        EXPECT_EQ(LookOf(*b), c.look) << c.name;
    }
}

TEST(ButtonAniManager, DisplayAndPressEndAndThePopEndsOnceTheNoticeWasShown) {
    MapTestScene map;
    map.gm().m_specialPopchk = false;
    B* shown = B::Attach(*engine::GameObject::Create("shown"), true, true, false);
    map.engine().StepFrames(30); // past the 0.35 s appearance
    EXPECT_EQ(LookOf(*shown), (Look{true, false, false, "Idle"})) << "the appearance's end event";

    shown->SetPressAni();
    map.engine().Step();
    EXPECT_EQ(Anim(*shown).currentStateName(), "Press");
    // The end event has already cleared ButtonDisplay, yet Init brings the appearance back.
    shown->Init();
    map.engine().Step();
    EXPECT_FALSE(Anim(*shown).GetBool(B::ButtonPress)) << "Init ends a press";
    EXPECT_EQ(Anim(*shown).currentStateName(), "Display") << "and plays the appearance again";

    B* popping = B::Attach(*engine::GameObject::Create("popping"), false, false, true);
    map.engine().StepFrames(120);
    EXPECT_EQ(Anim(*popping).currentStateName(), "Pop") << "it pops round after round";
    // The notice does not have to cut a round short, so enough frames follow for the running one
    // to finish.
    map.gm().m_specialPopchk = true;
    map.engine().StepFrames(50); // the end of the round
    EXPECT_EQ(LookOf(*popping), (Look{true, false, false, "Idle"}));
    EXPECT_FALSE(popping->button_pop);
    // With the notice withdrawn, only the cleared button_pop can keep Init from starting the pop
    // again.
    map.gm().m_specialPopchk = false;
    popping->Init();
    map.engine().Step();
    EXPECT_EQ(Anim(*popping).currentStateName(), "Idle") << "an ended pop is over for good";
}

// The map's gold plus and mission icon: their popups, only with touch on, and their look reset.
TEST(ButtonAniManager, TheMapsPlusAndMissionIconOpenTheirPopupsAndResetTheirLook) {
    MapTestScene map;
    // Raises ButtonPress by hand before the click, which gives the reset something to clear. A
    // missing object records a failure and returns before it is dereferenced.
    auto press = [&map](const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_TRUE(go) << name;
        if (!go) return;
        Anim(*go->GetComponent<B>()).SetBool(B::ButtonPress, true);
        go->GetComponent<engine::Button>()->Click();
        map.Settle();
    };
    map.gm().m_isTouch = false;
    press("goldplus");
    EXPECT_EQ(map.Frontmost(), -1) << "touch off";
    map.gm().m_isTouch = true;
    press("goldplus");
    EXPECT_EQ(map.Frontmost(), 2);
    EXPECT_FALSE(Anim(*engine::GameObject::Find("goldplus")->GetComponent<B>()).GetBool(B::ButtonPress));
    // Empties the popup stack, so the next Frontmost reading cannot come from the popup just
    // checked.
    map.popups().Init();

    UI_WorldMap::Instance()->missionIconShown = true; // the day's mission runs
    map.engine().Step();
    ASSERT_TRUE(engine::GameObject::Find("MissionIcon"));
    struct Case {
        int level, popup;
    };
    // Levels 0 and 4 open popup 26, level 5 opens 27, and level 6 opens nothing, which Frontmost
    // reports as -1.
    for (const Case c : {Case{0, 26}, Case{4, 26}, Case{5, 27}, Case{6, -1}}) {
        map.gm().m_GameData.NowMissionLevel = c.level;
        press("MissionIcon");
        EXPECT_EQ(map.Frontmost(), c.popup) << "mission level " << c.level;
        map.popups().Init();
        // Touch must be on for the next level's press to count.
        map.gm().m_isTouch = true;
    }
}

} // namespace
