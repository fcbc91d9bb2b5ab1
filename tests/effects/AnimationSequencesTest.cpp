/*
 * Runs the sequence components on an exact clock and compares the time of each call with the sum
 * of the delays and durations before it. A run is a routine that the caller starts on a component
 * of its choice, here mostly the scene's owner, so it lives and ends with that component's object
 * and not with the sequence. Listeners note the time and argument of each call. The later tests
 * cover the pausing switch, which repeats a sequence, and the resetter, which rewinds tweeners
 * when it is disabled.
 */
#include "effects/EnhancedAnimationSequences.h"
#include "effects/RandomSwitchAtFinish.h"
#include "effects/SimpleAnimationSequence.h"
#include "effects/UITweenerResetter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/TweenScale.h"

#include <gtest/gtest.h>

namespace {
using Seq = EnhancedAnimationSequences;
using engine::Vec3;

// A frame of 1/128 s keeps the clock exact; a wait ends on the first frame at or past its time.
constexpr float kFrame = 1.0f / 128;

// Members are built in order of declaration, so the engine exists before the owner's object is
// created.
struct SequenceScene {
    engine::Engine engine;
    // The caller's own component, on which runs are started.
    engine::Component* owner = engine::GameObject::Create("Screen")->AddComponent<engine::Component>();
    SequenceScene() { engine.SetClock(std::make_unique<engine::FixedClock>(kFrame)); }
    void Run(float seconds) {
        // Taking off half a frame rounds the span to the nearest whole frame: 0.28 s is 35.84
        // frames and runs 36. Without it, a rounding error just above a whole frame would cost an
        // extra step.
        const double until = engine::Time::time + seconds - kFrame / 2;
        while (engine::Time::time < until) engine.Step();
    }
    double Now() const { return engine::Time::time; }
};

// A listener component that notes when it was called and with what.
struct Listener : engine::Component {
    std::vector<std::pair<double, int>> calls;
    void OnEvent(const Seq::CustomEventArg& arg) { calls.emplace_back(engine::Time::time, arg.arg_int); }
};

// Without a listener the Action stays empty and the event is a plain wait.
Seq::SequenceEvent Event(float delay, float duration, Listener* to, int arg) {
    Seq::SequenceEvent e;
    e.StartDelay = delay;
    e.Duration = duration;
    e.Argument.arg_int = arg;
    if (to) {
        // The action is shared, so copies of the event, such as those in Animations, refer to the
        // same listener list.
        e.Action = std::make_shared<Seq::CustomEvent>();
        e.Action->Bind(to, &Listener::OnEvent);
    }
    return e;
}

TEST(AnimationSequencesTest, EnhancedSequenceCallsEachEventAfterItsDelayAndEndsAfterTheLastWait) {
    SequenceScene s;
    auto* seq = engine::GameObject::Create("Seq")->AddComponent<Seq>();
    auto* listener = seq->gameObject().AddComponent<Listener>();
    // Call 1 comes at 0.5 s and call 2 follows without a wait. Event 2 then lasts 1 s and event 3
    // waits 0.2 s, so call 3 and the end fall at 1.7 s.
    seq->Animations = {Event(0.5f, 0, listener, 1), Event(0, 1, listener, 2), Event(0.2f, 0, listener, 3)};
    double endedAt = -1;
    const auto ended = [&endedAt] { endedAt = engine::Time::time; };
    s.owner->StartRoutine(seq->RunAnimation(ended));
    s.Run(2);
    ASSERT_EQ(listener->calls.size(), 3u);
    const double expected[] = {0.5, 0.5, 1.7};
    for (size_t i = 0; i < 3; ++i) {
        // 0.2 s is 25.6 frames and ends on the 26th, so a call may come a little late; one and a
        // half frames allow for that.
        EXPECT_NEAR(listener->calls[i].first, expected[i], 1.5 * kFrame) << i;
        EXPECT_EQ(listener->calls[i].second, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(listener->calls[0].first, listener->calls[1].first); // same frame
    EXPECT_NEAR(endedAt, 1.7, 1.5 * kFrame);
    EXPECT_FLOAT_EQ(seq->GetAllDelay(), 1.7f);
    // The first result is kept, so events added after the first GetAllDelay call do not change it.
    seq->Animations.push_back(Event(5, 5, nullptr, 0));
    EXPECT_FLOAT_EQ(seq->GetAllDelay(), 1.7f); // taken once
}

TEST(AnimationSequencesTest, NegativeDelaysAreNotWaitedAndOnlyBoundListenersMakeACall) {
    SequenceScene s;
    auto* seq = engine::GameObject::Create("Seq")->AddComponent<Seq>();
    auto* listener = seq->gameObject().AddComponent<Listener>();
    Seq::SequenceEvent runtimeOnly = Event(0.3f, 0, nullptr, 7);
    int runtimeCalls = 0;
    runtimeOnly.Action = std::make_shared<Seq::CustomEvent>();
    // Added at run time and not bound to a component's method; the sequence makes no call for such
    // a listener.
    runtimeOnly.Action->AddListener([&runtimeCalls](const Seq::CustomEventArg&) { ++runtimeCalls; });
    seq->Animations = {Event(-1, 0, listener, 1), Event(0, 0, nullptr, 0), runtimeOnly, Event(0, 0, listener, 2)};
    // The sum takes the negative delay as it stands, -1 + 0.3 = -0.7, although a run does not wait
    // for it.
    EXPECT_FLOAT_EQ(seq->GetAllDelay(), -0.7f);
    const double start = s.Now();
    s.owner->StartRoutine(seq->RunAnimation(nullptr));
    // StartRoutine runs the routine up to its first real wait, so the first call is made before
    // any frame has passed.
    ASSERT_EQ(listener->calls.size(), 1u); // in the call that started it
    EXPECT_EQ(listener->calls[0].first, start);
    s.Run(0.4f);
    // The event without a bound listener still takes its 0.3 s, which is why the last call comes
    // at that time.
    EXPECT_EQ(runtimeCalls, 0);
    ASSERT_EQ(listener->calls.size(), 2u);
    EXPECT_NEAR(listener->calls[1].first - start, 0.3, 1.5 * kFrame);
}

TEST(AnimationSequencesTest, TheRunFlagStartsOneRunOnTheSequenceItself) {
    SequenceScene s;
    auto* seq = engine::GameObject::Create("Seq")->AddComponent<Seq>();
    auto* listener = seq->gameObject().AddComponent<Listener>();
    seq->Animations = {Event(0.1f, 0, listener, 1)};
    // The component notices the flag in a later frame, clears it and starts the run itself.
    // Clearing keeps the 0.1 s sequence from starting again within the 0.5 s.
    seq->run = true;
    s.Run(0.5f);
    EXPECT_FALSE(seq->run);
    EXPECT_EQ(listener->calls.size(), 1u);
}

TEST(AnimationSequencesTest, RunsStopWithTheObjectTheyWereStartedOn) {
    SequenceScene s;
    auto* seq = engine::GameObject::Create("Seq")->AddComponent<Seq>();
    auto* listener = seq->gameObject().AddComponent<Listener>();
    seq->Animations = {Event(0.2f, 0, listener, 1)};
    bool ended = false;
    const auto end = [&ended] { ended = true; };
    s.owner->StartRoutine(seq->RunAnimation(end));
    // The sequence stays active; switching off the object that hosts the run is enough to stop
    // both the calls and the end callback.
    s.owner->gameObject().SetActive(false);
    s.Run(0.5f);
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_FALSE(ended);
}

struct SimpleFixture {
    SimpleAnimationSequence* seq;
    engine::GameObject* a;
    engine::GameObject* b;
};
// Builds a hidden sequence with two children created active. The first pair switches on its child
// after 0.3 s, the second without a further delay. The returned pointers do not own the objects.
SimpleFixture MakeSimple() {
    auto* seq = engine::GameObject::Create("GoldBox")->AddComponent<SimpleAnimationSequence>();
    engine::GameObject* a = engine::GameObject::Create("Coin", &seq->transform());
    engine::GameObject* b = engine::GameObject::Create("Shine", &seq->transform());
    seq->Animations = {{0.3f, true, engine::Ref<engine::GameObject>(a)}, {0, true, engine::Ref<engine::GameObject>(b)}};
    seq->gameObject().SetActive(false);
    return {seq, a, b};
}

TEST(AnimationSequencesTest, SimpleSequenceSwitchesItsPairsThenHidesAndCallsBack) {
    SequenceScene s;
    auto [seq, a, b] = MakeSimple();
    // Values no fresh run would have, to show what a run changes: the speed goes back to 1 at its
    // start, while count keeps its 5 and grows by one for each pair, to 7.
    seq->count = 5;
    seq->Speed = 3;
    double calledAt = -1;
    const auto done = [&calledAt] { calledAt = engine::Time::time; };
    const double start = s.Now();
    s.owner->StartRoutine(seq->RunAnimation(done));
    EXPECT_TRUE(seq->gameObject().activeSelf());
    // The start of the run switches the children off, so that switching them on later has a
    // visible effect.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FLOAT_EQ(seq->Speed, 1);
    EXPECT_EQ(seq->length, 2);
    // 36 frames are 0.281 s, just before the first pair; the next 5 reach 0.320 s, and both pairs
    // switch in the same frame.
    s.Run(0.28f);
    EXPECT_FALSE(a->activeSelf());
    s.Run(0.04f);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(seq->count, 7);
    s.Run(0.6f);
    EXPECT_FALSE(seq->gameObject().activeSelf());
    // 0.3 s of pair delays and 0.5 s more before the sequence hides and calls back.
    EXPECT_NEAR(calledAt - start, 0.8, 1.5 * kFrame);
}

TEST(AnimationSequencesTest, ASimpleSequenceDeactivatedMidwayStaysHiddenAndNeverCallsBack) {
    SequenceScene s;
    auto [seq, a, b] = MakeSimple();
    bool called = false;
    const auto done = [&called] { called = true; };
    s.owner->StartRoutine(seq->RunAnimation(done));
    s.Run(0.1f);
    // Called before the first pair is due. The run belongs to the owner and goes on, but at its
    // end it neither shows the sequence again nor calls back.
    seq->Deactive();
    s.Run(1);
    EXPECT_FALSE(seq->gameObject().activeSelf());
    EXPECT_FALSE(called);
    EXPECT_TRUE(a->activeSelf()); // the caller's run still switched its pairs
    EXPECT_TRUE(b->activeSelf());
    // Destroyed while a run waits: the run ends without touching it.
    auto again = MakeSimple();
    s.owner->StartRoutine(again.seq->RunAnimation(done));
    // The run is still waiting on the owner, which lives on, so it wakes up after its sequence is
    // gone.
    engine::GameObject::Destroy(&again.seq->gameObject());
    s.Run(1);
    EXPECT_FALSE(called);
}

TEST(AnimationSequencesTest, RandomSwitchWithEqualBoundsPausesExactlyThatLong) {
    SequenceScene s;
    engine::GameObject* go = engine::GameObject::Create("Bird");
    // Kept inactive until the fields are set, since activation starts both the pause and the
    // sequence.
    go->SetActive(false);
    auto* animator = go->AddComponent<engine::Animator>();
    auto* seq = go->AddComponent<Seq>();
    auto* listener = go->AddComponent<Listener>();
    seq->Animations = {Event(0.2f, 0, listener, 1)};
    auto* sw = go->AddComponent<RandomSwitchAtFinish>();
    // Equal bounds leave the random pause just one value, which makes the times below predictable.
    sw->_MinTime = sw->_MaxTime = 0.5f;
    sw->_seqeence = engine::Ref<Seq>(seq);
    const double start = s.Now();
    go->SetActive(true);
    EXPECT_FALSE(animator->enabled());
    s.Run(0.48f);
    EXPECT_FALSE(animator->enabled());
    s.Run(0.04f);
    EXPECT_TRUE(animator->enabled());
    // Ends about 2.02 s after activation, before a fourth call would come at 2.3 s.
    s.Run(1.5f);
    // Calls at 0.2, then a pause of 0.5 after each run: 0.9, 1.6.
    ASSERT_EQ(listener->calls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(listener->calls[i].first - start, 0.2 + 0.7 * static_cast<double>(i), 2.5 * kFrame) << i;
}

TEST(AnimationSequencesTest, RandomSwitchSwitchesAnObjectOffAndOnAgainUnlessItIsItsOwn) {
    SequenceScene s;
    auto* sw = engine::GameObject::Create("Switch")->AddComponent<RandomSwitchAtFinish>();
    sw->_MinTime = sw->_MaxTime = 0.3f;
    engine::GameObject* lamp = engine::GameObject::Create("Lamp");
    engine::LogCapture log;
    sw->ObjectDeactiveEndCallback(lamp);
    EXPECT_TRUE(log.Contains("_obj.name: Lamp"));
    EXPECT_FALSE(lamp->activeSelf());
    s.Run(0.32f);
    EXPECT_TRUE(lamp->activeSelf());
    // Switching off its own object also ends the routine that would switch it on again, so it
    // stays hidden.
    sw->ObjectDeactiveEndCallback(&sw->gameObject());
    s.Run(0.5f);
    EXPECT_FALSE(sw->gameObject().activeSelf());
}

TEST(AnimationSequencesTest, UITweenerResetterRewindsItsTweenersAndPutsBackOnlyWithDefaults) {
    for (const bool usingDefault : {true, false}) {
        SequenceScene s;
        engine::GameObject* go = engine::GameObject::Create("Cell");
        // Set before activation, so this is the position the resetter takes as the default.
        go->transform().SetLocalPosition({5, 6, 0});
        go->SetActive(false);
        auto* tween = go->AddComponent<engine::TweenScale>();
        tween->to = {3, 3, 3};
        // Disabled so that the tween moves only once the resetter plays it.
        tween->SetEnabled(false);
        auto* resetter = go->AddComponent<UITweenerResetter>();
        resetter->usingDefault = usingDefault;
        go->SetActive(true);
        // The list was not filled by hand: the resetter collects the object's tweeners when it is
        // activated.
        ASSERT_EQ(resetter->Tweeners.size(), 1u);
        resetter->Play(true);
        s.Run(0.5f);
        EXPECT_GT(go->transform().localScale().x, 1.5f);
        // Moved away from the default, so that putting it back can be told from leaving it.
        go->transform().SetLocalPosition({50, 60, 0});
        // Disabling is what triggers the reset. The tweener is rewound in both rounds, the
        // position is put back only with usingDefault.
        resetter->SetEnabled(false);
        EXPECT_FLOAT_EQ(tween->tweenFactor(), 0) << usingDefault;
        EXPECT_EQ(go->transform().localPosition(), usingDefault ? Vec3(5, 6, 0) : Vec3(50, 60, 0)) << usingDefault;
        EXPECT_FLOAT_EQ(go->transform().localScale().x, 1) << usingDefault; // the rewound tweener's start
    }
}

} // namespace
