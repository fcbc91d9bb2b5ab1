/*
 * Checks an Animator's states, transitions and events against exact frame counts. The fixture
 * builds a popup with two states and a Receiver beside the animator; tests set the bool or call
 * Play, step the engine, and read the state name, the normalised time and what the receiver got.
 * Steps without a length last 1/60 s. Unlike an Animation's first frame, the first step in a state
 * already advances its clip.
 */
#include "engine/anim/Animator.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEventReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Animator;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::Engine;
using engine::GameObject;

// Keeps each event as text such as "ClearSound(1)", with the frame number it came in at the same
// index of frames.
struct Receiver : engine::Component, engine::AnimationEventReceiver {
    std::vector<std::string> got;
    std::vector<int64_t> frames;
    void OnAnimationEvent(const std::string& name, int value) override {
        got.push_back(name + "(" + std::to_string(value) + ")");
        frames.push_back(engine::Time::frameCount);
    }
};

// A popup's animator: idle until "TO_BOTTOM", then a 0.5 s close whose end calls back.
class AnimatorTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the engine exists before the
    // objects are created, and popup before components are added to it. Keep this order.
    Engine engine;
    GameObject* popup = GameObject::Create("popup");
    Animator* anim = popup->AddComponent<Animator>();
    Receiver* receiver = popup->AddComponent<Receiver>();

    void SetUp() override {
        anim->AddBool("TO_BOTTOM");
        anim->AddState({"idle", 1.0f, true});
        AnimatorState close{"close", 0.5f, false};
        close.events = {{0.25f, "ClearSound", 1}, {0.5f, "Popup_pop_WorldMap", 0}};
        anim->AddState(close);
        anim->AddTransition({AnimatorTransition::kAnyState, "close", {{"TO_BOTTOM", true}}});
        // The way back needs the bool to be false and the clip to have reached 1.0, its end at 0.5
        // s; clearing the bool early does not cut the close short.
        anim->AddTransition({"close", "idle", {{"TO_BOTTOM", false}}, true, 1.0f});
    }
};

// Sets the bool from Update, as popup code does.
struct Closer : engine::Component {
    Animator* anim = nullptr;
    bool go = false;
    void Update() override {
        if (go) anim->SetBool("TO_BOTTOM", true);
    }
};

TEST_F(AnimatorTest, ABoolSetInUpdateSwitchesTheStateInTheSameFrame) {
    EXPECT_EQ(anim->currentStateName(), "idle") << "the first state is entered at once";
    engine.StepFrames(3);
    EXPECT_TRUE(anim->IsInState("idle"));
    auto* closer = GameObject::Create("closer")->AddComponent<Closer>();
    closer->anim = anim;
    closer->go = true;
    // One step covers both the bool being set in Update and the switch, so the animator must look
    // at its transitions after the updates. It then also advances by that frame: (1/60) / 0.5 is
    // about 0.033.
    engine.Step();
    EXPECT_EQ(anim->currentStateName(), "close");
    EXPECT_FLOAT_EQ(anim->currentStateLength(), 0.5f);
    EXPECT_NEAR(anim->normalizedTime(), (1.0f / 60) / 0.5f, 1e-4);
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirClipTimes) {
    anim->SetBool("TO_BOTTOM", true);
    // The frame the next step will run, so that subtracting it and adding 1 numbers the frames of
    // the state from 1: 0.25 s is frame 15 and 0.5 s is frame 30.
    const int64_t entered = engine::Time::frameCount + 1;
    // Twice the length of the clip, so an event that repeated would be seen. Normalised time goes
    // on counting past 1 in a state that does not loop.
    engine.StepFrames(60);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"ClearSound(1)", "Popup_pop_WorldMap(0)"}));
    ASSERT_EQ(receiver->frames.size(), 2u);
    // Frame n of the state ends at n / 60 s.
    EXPECT_EQ(receiver->frames[0] - entered + 1, 15);
    EXPECT_EQ(receiver->frames[1] - entered + 1, 30);
    EXPECT_TRUE(anim->IsInState("close")) << "the bool still holds it there";
    EXPECT_GT(anim->normalizedTime(), 1.0f);

    anim->SetBool("TO_BOTTOM", false); // now the exit-time transition takes it back
    engine.Step();
    EXPECT_TRUE(anim->IsInState("idle"));
}

TEST_F(AnimatorTest, HandlersByNameAndLoopedEventsOncePerRound) {
    int pops = 0;
    anim->SetEventHandler("tick", [&](int v) { pops += v; });
    AnimatorState spin{"spin", 0.5f, true};
    spin.events = {{0.0f, "tick", 1}};
    anim->AddState(spin);
    anim->Play("spin");
    engine.StepFrames(60); // 1 s: rounds starting at 0, 0.5 and 1.0 s
    EXPECT_EQ(pops, 3);
    EXPECT_EQ(receiver->got.size(), 3u) << "receivers hear named events too";
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndRestartsWhenEnabled) {
    anim->Play("close");
    // Six frames are 0.1 s, short of the first event at 0.25 s, so the receiver must still be
    // empty later on.
    engine.StepFrames(6);
    const float t = anim->normalizedTime();
    anim->SetEnabled(false);
    EXPECT_TRUE(anim->IsInState("idle")) << "disabling goes back to the default state";
    engine.StepFrames(30);
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
    anim->SetEnabled(true);
    engine.Step();
    // The default state idle lasts 1 s, so one frame after enabling gives 1/60: it restarted from
    // 0.
    EXPECT_NEAR(anim->normalizedTime(), 1.0f / 60, 1e-4);
    EXPECT_GT(t, 0);

    anim->keepStateOnDisable = true;
    anim->Play("close");
    engine.StepFrames(6);
    popup->SetActive(false);
    popup->SetActive(true);
    EXPECT_TRUE(anim->IsInState("close"));
    // 0.1 s into a 0.5 s clip is 0.2. No step runs while the popup is inactive, so the time must
    // come through unchanged.
    EXPECT_NEAR(anim->normalizedTime(), 6.0f / 30, 1e-3);
}

TEST_F(AnimatorTest, AnEventThatDisablesTheAnimatorEndsThePass) {
    anim->SetEventHandler("ClearSound", [&](int) { anim->SetEnabled(false); });
    anim->Play("close");
    engine.Step(1.0f); // both event times pass in one step
    // The event that switched it off still reaches everyone; the later one does not fire.
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"ClearSound(1)"}));
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateLogsAndChangesNothing) {
    // Has to exist before the call whose message it is to catch.
    engine::LogCapture logs;
    anim->Play("anim_clear_new_clip");
    EXPECT_TRUE(anim->IsInState("idle"));
    EXPECT_TRUE(logs.Contains("has no state 'anim_clear_new_clip'"));
}

TEST_F(AnimatorTest, StateUpdatesCarryTheClipProgress) {
    std::vector<float> seen;
    AnimatorState grow{"grow", 0.1f, false};
    grow.onUpdate = [&](float p) { seen.push_back(p); };
    anim->AddState(grow);
    anim->Play("grow");
    // Half of the 0.1 s clip, so the three steps stand at 0.5, 1.0 and 1.5 clip lengths, the last
    // one held at 1.0.
    engine.Step(0.05f);
    engine.Step(0.05f);
    engine.Step(0.05f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 0.5f, 1e-4);
    EXPECT_NEAR(seen[1], 1.0f, 1e-4);
    EXPECT_NEAR(seen[2], 1.0f, 1e-4) << "a clip that does not loop holds its last frame";
}

TEST(AnimatorPlainTest, AnEventWithoutReceiverWarnsOnce) {
    Engine engine;
    auto* anim = GameObject::Create("lonely")->AddComponent<Animator>();
    AnimatorState s{"s", 0.1f, true};
    s.events = {{0.05f, "nobody", 0}};
    // The first state added is entered at once, so no Play is needed.
    anim->AddState(s);
    engine::LogCapture logs;
    // Thirty frames are 0.5 s, about five rounds of a 0.1 s clip, so the event comes up repeatedly
    // while the warning may appear only once.
    engine.StepFrames(30);
    EXPECT_EQ(logs.Count("Animation event 'nobody'"), 1);
}

} // namespace
