#include "engine/Engine.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

using engine::FramePhase;

std::vector<std::string> g_calls;

template <FramePhase P>
struct Probe : engine::FrameSystem {
    FramePhase phase() const override { return P; }
    void OnInput() override { g_calls.push_back(std::to_string(static_cast<int>(P)) + ".input"); }
    void OnPostUpdate() override { g_calls.push_back(std::to_string(static_cast<int>(P)) + ".post"); }
};

// Made in the reverse of their running order: the engine still runs them by phase.
TEST(EngineTest, SystemsRunInPhaseOrderWhateverOrderTheyWereMadeIn) {
    engine::Engine engine;
    engine.System<engine::RenderSystem>();
    engine.System<engine::AudioSystem>();
    engine.System<engine::AnimatorSystem>();
    engine.System<engine::TweenManager>();
    engine.System<engine::Physics2D>();
    engine.System<engine::Input>();
    std::vector<std::string> order;
    for (engine::FrameSystem* s : engine.Systems()) order.push_back(typeid(*s).name());
    const std::vector<std::string> expected = {
        typeid(engine::Input).name(),          typeid(engine::Physics2D).name(),
        typeid(engine::TweenManager).name(),   typeid(engine::AnimatorSystem).name(),
        typeid(engine::AudioSystem).name(),    typeid(engine::RenderSystem).name(),
    };
    EXPECT_EQ(order, expected);
}

struct Maker : engine::FrameSystem {
    FramePhase phase() const override { return FramePhase::Physics; }
    void OnInput() override {
        g_calls.push_back("maker.input");
        // Made during the input step: the earlier phase misses this input step, the later one
        // runs in it; both take part in the steps that follow.
        engine::Engine::Current().System<Probe<FramePhase::Input>>();
        engine::Engine::Current().System<Probe<FramePhase::Drawing>>();
    }
};

TEST(EngineTest, ASystemMadeDuringAStepRunsOnceInItsPlace) {
    engine::Engine engine;
    g_calls.clear();
    engine.System<Maker>();
    engine.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"maker.input", "5.input", "0.post", "5.post"}));
    g_calls.clear();
    engine.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"0.input", "maker.input", "5.input", "0.post", "5.post"}));
}

struct PostMaker : engine::FrameSystem {
    FramePhase phase() const override { return FramePhase::Tweens; }
    void OnPostUpdate() override {
        g_calls.push_back("maker.post");
        engine::Engine::Current().System<Probe<FramePhase::Input>>();
    }
};

// Made in a later step of the frame: it joins the earlier steps from the next frame on.
TEST(EngineTest, ASystemMadeInALaterStepJoinsTheEarlierOnesNextFrame) {
    engine::Engine engine;
    g_calls.clear();
    engine.System<PostMaker>();
    engine.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"maker.post"}));
    g_calls.clear();
    engine.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"0.input", "0.post", "maker.post"}));
}

struct DrawOnly : engine::FrameSystem {
    FramePhase phase() const override { return FramePhase::Drawing; }
    void OnRender() override { g_calls.push_back("draw"); }
};

// A system is called in every step it has, each frame, however many steps it lacks.
TEST(EngineTest, EachSystemRunsEveryFrameInTheStepsItHas) {
    engine::Engine engine;
    engine.System<DrawOnly>();
    engine.System<Probe<FramePhase::Input>>();
    g_calls.clear();
    engine.StepFrames(3);
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), {"0.input", "0.post", "draw"});
    EXPECT_EQ(g_calls, expected);
}

} // namespace
