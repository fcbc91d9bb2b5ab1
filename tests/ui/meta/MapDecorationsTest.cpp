#include "effects/AnimationManager.h"
#include "effects/MyTweenerActor.h"
#include "effects/WorldObjectAnimation.h"
#include "engine/GameObject.h"
#include "shell/GameManager.h"
#include "support/MainTestScene.h"
#include "ui/meta/StageItemManager.h"

#include <gtest/gtest.h>

namespace {

using testsupport::MainTestScene;

// The map as a returning player sees it: its rows' decorations move by themselves, and the
// map built again keeps one manager.
TEST(MapDecorations, TheMapsSceneryMovesWhileTheMapIsShown) {
    MainTestScene scene{testsupport::UtcTime(2026, 12, 27, 7)};
    MainTestScene::StoreReturningRecord(3);
    scene.Build();
    scene.engine().StepFrames(12);
    AnimationManager* manager = AnimationManager::Instance();
    ASSERT_TRUE(manager);
    // Each of the 7 rows: the tree's Spring and Jump, the flag's Rocking, the flower's Dounce.
    EXPECT_EQ(manager->AnimationObjs.size(), 28u);
    ASSERT_TRUE(AnimationManager::EffectActors().count("Sparkle"));
    // Within a few seconds the random starts have set some decorations going.
    int played = 0;
    for (int frame = 0; frame < 300; ++frame) {
        scene.engine().Step();
        for (const auto& a : manager->AnimationObjs)
            if (a && a->IsPlay()) ++played;
    }
    EXPECT_GT(played, 0);

    StageItemManager::Instance()->Init(); // the list is built again
    scene.engine().StepFrames(2);
    ASSERT_TRUE(AnimationManager::Instance());
    int managers = 0;
    for (auto* m : scene.engine().scene().FindObjectsOfType<AnimationManager>()) managers += m->IsDestroyed() ? 0 : 1;
    EXPECT_EQ(managers, 1);
    EXPECT_TRUE(AnimationManager::EffectActors()["Sparkle"]);
}

} // namespace
