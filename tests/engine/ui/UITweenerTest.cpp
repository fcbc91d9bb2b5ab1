/*
 * Runs tweens on a fixed clock of 0.125 s a step, so that eight steps make one duration and the
 * expected values come out exactly. One test takes the repeat styles past their end, the other
 * leads an alpha tween through its delay, a rewind, a pause and a replay.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

namespace {

TEST(UITweenerTest, StylesAfterOneAndAHalfDurations) {
    using Style = engine::UITweener::Style;
    // Twelve steps make a factor of 1.5: Once stops at 1 and disables itself, Loop wraps to 0.5,
    // and PingPong has turned at 1 and come back to 0.5.
    const struct {
        Style style;
        float factor;
        bool enabled;
    } cases[] = {{Style::Once, 1, false}, {Style::Loop, 0.5f, true}, {Style::PingPong, 0.5f, true}};
    for (const auto& c : cases) {
        engine::Engine engine;
        engine.SetClock(std::make_unique<engine::FixedClock>(0.125f));
        auto* tween = engine::GameObject::Create("Icon")->AddComponent<engine::TweenScale>();
        tween->style = c.style;
        tween->to = {3, 3, 3};
        engine.StepFrames(4); // half way
        EXPECT_FLOAT_EQ(tween->transform().localScale().x, 2) << static_cast<int>(c.style);
        engine.StepFrames(8);
        EXPECT_FLOAT_EQ(tween->tweenFactor(), c.factor) << static_cast<int>(c.style);
        EXPECT_EQ(tween->enabled(), c.enabled) << static_cast<int>(c.style);
    }
}

TEST(UITweenerTest, ResetToBeginningRewindsAndWaitsTheDelayAgain) {
    engine::Engine engine;
    engine.SetClock(std::make_unique<engine::FixedClock>(0.125f));
    auto* sprite = engine::GameObject::Create("Icon")->AddComponent<engine::UISprite>("icon");
    auto* fade = sprite->gameObject().AddComponent<engine::TweenAlpha>();
    fade->from = 0;
    fade->delay = 0.25f;
    // Two steps use up the 0.25 s delay exactly; the next four bring the fade half way.
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(fade->tweenFactor(), 0);
    engine.StepFrames(4);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.5f);
    fade->ResetToBeginning();
    EXPECT_FLOAT_EQ(sprite->alpha(), 0);
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(fade->tweenFactor(), 0);
    fade->SetEnabled(false);
    engine.StepFrames(8);
    EXPECT_FLOAT_EQ(fade->tweenFactor(), 0);
    // The delay was already waited out before the pause, so eight steps are enough to finish.
    fade->PlayForward();
    engine.StepFrames(8);
    EXPECT_FALSE(fade->enabled());
    EXPECT_FLOAT_EQ(sprite->alpha(), 1);
}

} // namespace
