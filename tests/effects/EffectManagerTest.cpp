#include "effects/EffectManager.h"
#include "effects/LineEffect.h"
#include "effects/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

#include "support/CallRecorder.h"

#include <gtest/gtest.h>

namespace {

TEST(EffectManagerTest, TintTablesFollowTheColours) {
    EXPECT_EQ(EffectManager::GetBombTint(ColorType::None), engine::Color::white());
    EXPECT_EQ(EffectManager::GetBombTint(ColorType::RED), engine::Color::FromBytes(250, 100, 100));
    engine::Color tint;
    ASSERT_TRUE(EffectManager::GetLineBombTint(ColorType::ORANGE, tint));
    EXPECT_EQ(tint, engine::Color::FromBytes(255, 132, 0));
    ASSERT_TRUE(EffectManager::GetLineBombTint(ColorType::PURPLE, tint));
    EXPECT_EQ(tint, engine::Color::FromBytes(220, 0, 255));
    EXPECT_FALSE(EffectManager::GetLineBombTint(ColorType::Rnd, tint)); // untinted
}

TEST(EffectManagerTest, OutOfRangeColourLogsAndPlaysWhite) {
    engine::Engine engine;
    auto* fx = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    testsupport::CallRecorder calls;
    engine::LogCapture log;
    fx->BombEffect({1, 2, 0}, ColorType::None);
    EXPECT_FALSE(log.Contains("여기를 타는건 문제 있음!!"));
    fx->BombEffect({1, 2, 0}, static_cast<ColorType>(9));
    EXPECT_TRUE(log.Contains("여기를 타는건 문제 있음!!"));
    EXPECT_EQ(calls.Count("EffectManager", "BombEffect"), 2);
    EXPECT_EQ(calls.calls.at(0).position, engine::Vec3(1, 2, 0));
}

TEST(EffectManagerTest, LineEffectsAreRecordedAndTheFlashSounds) {
    engine::Engine engine;
    auto* fx = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    testsupport::CallRecorder calls;
    testsupport::SoundRecorder sound{"combine"};
    LineEffect* line = fx->GetLineEffect();
    ASSERT_NE(line, nullptr);
    line->LineXEffect({0, 0, 0}, ColorType::BLUE);
    line->CombineBrust_Sprite({0, 0, 0}, true);
    EXPECT_EQ(calls.Count("EffectManager", "LineXEffect"), 1);
    EXPECT_EQ(calls.Count("EffectManager", "CombineBrust_Sprite"), 1);
    EXPECT_TRUE(sound.Played("combine"));
}

} // namespace
