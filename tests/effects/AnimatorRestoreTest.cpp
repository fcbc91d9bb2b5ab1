/*
 * Checks that a pooled effect goes back to the pool once the state its animator shows has run its
 * length, both on first use and when taken again.
 */
#include "board/ObjectPool.h"
#include "effects/AnimatorRestore.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimatorRestoreTest, ReturnsAfterTheStateItShowsFromItsFirstFrameEachTime) {
    engine::Engine engine;
    engine.SetClock(std::make_unique<engine::FixedClock>(0.05f));
    ObjectPool* pool = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    engine::GameObject* tpl = engine::GameObject::CreateTemplate("PF_Pop", [](engine::GameObject& go) {
        go.AddComponent<engine::Animator>()->AddState({"Pop", 0.75f});
        go.AddComponent<AnimatorRestore>();
    });
    for (int round = 0; round < 2; ++round) {
        engine::GameObject* fx = pool->GetObject(tpl, nullptr);
        auto* animator = fx->GetComponent<engine::Animator>();
        EXPECT_EQ(animator->currentStateName(), "Pop") << round;
        // Read before any frame is stepped: a reused effect must start its state anew, or it would
        // return too early.
        EXPECT_FLOAT_EQ(animator->currentStateTime(), 0.0f) << round;
        // The 0.75 s state takes 15 frames, so 14 and 16 leave a frame of slack on each side.
        engine.StepFrames(14); // 0.7 s: still shown
        EXPECT_TRUE(fx->activeSelf()) << round;
        engine.StepFrames(2); // past 0.75 s: back in the pool
        EXPECT_FALSE(fx->activeSelf()) << round;
    }
}

} // namespace
