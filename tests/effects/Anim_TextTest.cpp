/*
 * Checks that a pooled text effect takes the pixel size of its sprite, plays its clip once and
 * goes back to the pool when the clip ends. The template carries sprite, animation and script
 * together; an instance is taken from the pool and then shown by SetSprite, which starts the clip
 * and its return. Time advances 0.05 s a frame.
 */
#include "board/ObjectPool.h"
#include "effects/Anim_Text.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/Animation.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

namespace {

TEST(Anim_TextTest, ShowsTheSpriteAtItsPixelSizePlaysTheClipOnceAndReturnsAtItsEnd) {
    engine::Engine engine;
    engine.SetClock(std::make_unique<engine::FixedClock>(0.05f));
    engine::SpriteLibrary::Instance().Register("anim_text_test_word", 64, 24, [](engine::SpritePainter&) {});
    ObjectPool* pool = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    engine::GameObject* tpl = engine::GameObject::CreateTemplate("PF_AnimText", [](engine::GameObject& go) {
        go.AddComponent<engine::UISprite>();
        // 0.6 s is 12 frames, so the checks after 11 and 13 frames leave one frame of slack on
        // either side.
        go.AddComponent<engine::Animation>()->AddClip({"Pop", 0.6f, false, 1, {}, {}});
        go.AddComponent<Anim_Text>();
    });

    // The second round shows that a returned effect can be shown again with its full time.
    for (int round = 0; round < 2; ++round) {
        engine::GameObject* go = pool->GetObject(tpl, nullptr);
        go->GetComponent<Anim_Text>()->SetSprite("anim_text_test_word");
        auto* sprite = go->GetComponent<engine::UISprite>();
        EXPECT_EQ(sprite->sprite(), "anim_text_test_word");
        EXPECT_FLOAT_EQ(sprite->width, 64);
        EXPECT_FLOAT_EQ(sprite->height, 24);
        EXPECT_TRUE(go->GetComponent<engine::Animation>()->IsPlaying("Pop"));
        engine.StepFrames(11); // 0.55 s
        EXPECT_TRUE(go->activeSelf()) << round;
        engine.StepFrames(2);
        EXPECT_FALSE(go->activeSelf()) << "back after the clip's 0.6 s, round " << round;
    }

    // Shown anew half-way: the first return is dropped, the clip's time counts from the new start.
    engine::GameObject* go = pool->GetObject(tpl, nullptr);
    auto* text = go->GetComponent<Anim_Text>();
    text->SetSprite("anim_text_test_word");
    engine.StepFrames(6);
    text->SetSprite("anim_text_test_word");
    // 14 frames after the first showing its return would be due, but only 0.4 s have passed since
    // the second.
    engine.StepFrames(8); // 0.7 s after the first showing
    EXPECT_TRUE(go->activeSelf());
    engine.StepFrames(6);
    EXPECT_FALSE(go->activeSelf());
}

} // namespace
