/*
 * Checks how an Animation plays its clips: when events fire, when a clip ends, and what stops or
 * refuses it. The fixture puts the Animation and an EventLog on one object, so events arrive in
 * log->events while each clip's progress is gathered in progress. A test adds a clip, plays it and
 * steps the engine by frames of 0.125 s; the first frame after Play samples time 0, so frame n
 * stands at (n - 1) * 0.125 s.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEventReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::GameObject;

// Writes down the events of the animation on its object.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::vector<std::string> events;
    // Optional; runs after the event is written down and inside the animation's own call, so a
    // test can act on the clip in the middle of a frame.
    std::function<void(const std::string&)> onEvent;
    void OnAnimationEvent(const std::string& name, int) override {
        events.push_back(name);
        if (onEvent) onEvent(name);
    }
};

struct AnimationTest : ::testing::Test {
    engine::Engine engine;
    GameObject* go = nullptr;
    Animation* anim = nullptr;
    EventLog* log = nullptr;
    std::vector<float> progress;

    void SetUp() override {
        // An eighth of a second is exact in binary, so sums of frames land exactly on event times
        // such as 0.25 and 0.5.
        engine.SetClock(std::make_unique<engine::FixedClock>(0.125f));
        go = GameObject::Create("Clip");
        anim = go->AddComponent<Animation>();
        log = go->AddComponent<EventLog>();
    }
    // Replaces any onUpdate the clip came with, as progress depends on it.
    void Add(AnimationClip clip) {
        clip.onUpdate = [this](float p) { progress.push_back(p); };
        anim->AddClip(std::move(clip));
    }
};

TEST_F(AnimationTest, AClipPlaysOnceFiresEachEventOnceAndHoldsItsLastFrame) {
    Add({"Pop", 0.5f, false, 1, {{0, "Begin", 0}, {0.25f, "Middle", 0}, {0.5f, "End", 0}}, {}});
    ASSERT_TRUE(anim->Play());
    engine.StepFrames(1);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Begin"})) << "time-0 events on the first frame";
    // The clip reaches 0.5 s on frame 5; the frames after that would reveal an event fired twice.
    engine.StepFrames(8);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Begin", "Middle", "End"}));
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    const size_t frames = progress.size();
    engine.StepFrames(3);
    EXPECT_EQ(progress.size(), frames) << "an ended clip is not sampled again";

    // Playing again starts from the beginning.
    log->events.clear();
    anim->Play();
    engine.StepFrames(1);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Begin"}));
    EXPECT_FLOAT_EQ(anim->time(), 0);
}

TEST_F(AnimationTest, ALoopedClipFiresItsEventsEveryRound) {
    Add({"Sway", 0.5f, true, 1, {{0.25f, "Puff", 0}}, {}});
    anim->Play();
    // Puff is due at 0.25, 0.75 and 1.25 s, which are frames 3, 7 and 11.
    engine.StepFrames(13); // 1.5 s of clip time after the first frame
    EXPECT_EQ(log->events.size(), 3u);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimationTest, AnEventThatStopsTheClipEndsTheFrameThere) {
    // Both events fall due on frame 2, so only the stop made inside the first can hold back the
    // second.
    Add({"Pop", 0.25f, false, 1, {{0.125f, "Stop", 0}, {0.125f, "After", 0}}, {}});
    log->onEvent = [this](const std::string& name) {
        if (name == "Stop") anim->Stop();
    };
    anim->Play();
    engine.StepFrames(4);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Stop"}));
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, NothingToPlayIsRefusedAndAnInactiveObjectStandsStill) {
    EXPECT_FALSE(anim->Play()) << "no clips";
    Add({"Pop", 1, false, 1, {}, {}});
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_FALSE(anim->isPlaying());

    anim->Play("Pop");
    engine.StepFrames(2);
    // Two frames put the clip at 0.125 s, far from its end at 1 s, so standing still cannot be
    // confused with having finished.
    const float at = anim->time();
    go->SetActive(false);
    engine.StepFrames(4);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(anim->time(), at);
}

} // namespace
