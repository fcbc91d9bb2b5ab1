/*
 * Checks the timed return to the pool of an object carrying EffectRestore, using a one-component
 * template taken through the pool. It goes through a plain run, a replay half-way and an instance
 * with its own time, counting the frames between one check and the next.
 */
#include "board/ObjectPool.h"
#include "effects/EffectRestore.h"
#include "engine/GameObject.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

namespace {

TEST(EffectRestoreTest, ShowingAgainWhilePlayingStartsTheTimeAfreshAndNoEarlierReturnTakesItBack) {
    testsupport::BoardTestScene scene;
    engine::GameObject* tmpl =
        engine::GameObject::CreateTemplate("OneShot", [](engine::GameObject& go) { go.AddComponent<EffectRestore>(); });
    ObjectPool* pool = ObjectPool::Instance();
    ASSERT_NE(pool, nullptr);
    // Adding 0.5 rounds to the nearest frame: 1.05 s at 60 a second is 63 frames, even if the
    // product falls just under.
    auto frames = [&](float seconds) { scene.engine().StepFrames(static_cast<int>(seconds * 60 + 0.5f)); };

    engine::GameObject* fx = pool->GetObject(tmpl, nullptr);
    ASSERT_TRUE(fx->activeSelf());
    frames(1.05f);
    EXPECT_FALSE(fx->activeSelf()) << "back after RestoreTime";

    // Its next user takes it, and replays it half-way through (hidden and shown again).
    engine::GameObject* again = pool->GetObject(tmpl, nullptr);
    ASSERT_EQ(again, fx) << "the pool hands out the idle one";
    frames(0.5f);
    fx->SetActive(false);
    fx->SetActive(true);
    // Now 1.1 s after the first showing but 0.6 s after the replay.
    frames(0.6f);
    EXPECT_TRUE(fx->activeSelf()) << "the first showing's return is dropped";
    frames(0.5f);
    EXPECT_FALSE(fx->activeSelf()) << "back a RestoreTime after the replay";

    // A banner given its own time keeps only that one.
    engine::GameObject* banner = pool->GetObject(tmpl, nullptr);
    banner->GetComponent<EffectRestore>()->SetRestoreTime(1.1f);
    frames(1.05f);
    EXPECT_TRUE(banner->activeSelf());
    frames(0.1f);
    EXPECT_FALSE(banner->activeSelf());
}

} // namespace
