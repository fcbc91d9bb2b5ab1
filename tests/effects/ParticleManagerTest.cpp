#include "board/ObjectPool.h"
#include "effects/ParticleManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

namespace {

// A pooled effect template of `systems` bursts, each lasting `duration` + `lifetime`.
struct EffectScene {
    engine::Engine engine;
    ObjectPool* pool = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    engine::GameObject* fx = nullptr;
    ParticleManager* pm = nullptr;

    EffectScene(int systems, float duration, float lifetime, int total = 18, int bundle = 3) {
        engine.SetClock(std::make_unique<engine::FixedClock>(0.1f));
        engine::GameObject* tpl = engine::GameObject::CreateTemplate("PF_Test", [&](engine::GameObject& go) {
            auto* p = go.AddComponent<ParticleManager>();
            p->m_ImageTotalCnt = total;
            p->m_ImageBundleCnt = bundle;
            for (int i = 0; i < systems; ++i) {
                engine::ParticleSystem* ps = p->AddBurst("fx", 4, lifetime, 1);
                ps->duration = duration;
            }
        });
        fx = pool->GetObject(tpl, nullptr);
        pm = fx->GetComponent<ParticleManager>();
    }
    float Frame(int i) const { return pm->m_ListParticle[static_cast<size_t>(i)]->frameOverTime.min; }
    // Steps until the effect went back to the pool; the seconds it took, or -1.
    float SecondsUntilReturned(int maxFrames = 40) {
        for (int f = 1; f <= maxFrames; ++f) {
            engine.Step();
            if (!fx->activeSelf()) return 0.1f * static_cast<float>(f);
        }
        return -1;
    }
};

TEST(ParticleManagerTest, EachSystemShowsItsImageOfTheChosenSet) {
    EffectScene s(3, 0.5f, 0.5f);
    s.pm->Play({1, 2, 0}, 2, -2);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.Frame(i), (6.0f + static_cast<float>(i)) / 18.0f) << i;
    EXPECT_EQ(s.fx->transform().position(), engine::Vec3(1, 2, -2));
    EXPECT_TRUE(s.pm->m_ListParticle[0]->textureSheet);

    // Past the sheet: the frame value is the system's position, with the error line.
    engine::LogCapture log;
    s.pm->Play({0, 0, 0}, 6, -2);
    EXPECT_TRUE(log.Contains("이펙트 index보다 이미지가 적다!PF_Test"));
    EXPECT_FLOAT_EQ(s.Frame(1), 1.0f);
}

TEST(ParticleManagerTest, AColourPlaySwitchesTheSheetOffAndTints) {
    EffectScene s(2, 0.5f, 0.5f);
    const engine::Color red = engine::Color::FromBytes(255, 0, 0);
    s.pm->Play({0, 0, 0}, red, -2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(s.pm->m_ListParticle[static_cast<size_t>(i)]->textureSheet);
        EXPECT_EQ(s.pm->m_ListParticle[static_cast<size_t>(i)]->startColor, red);
    }
}

TEST(ParticleManagerTest, ReturnsToThePoolWhenTheLongestSystemRanOut) {
    struct Case {
        const char* name;
        int systems;
        float duration, lifetime, expected;
    };
    for (const Case c : {Case{"0.8 s and 0.5 s of life", 1, 0.8f, 0.5f, 1.3f}, Case{"two systems", 2, 0.3f, 0.4f, 0.7f},
                         Case{"no systems: next frame", 0, 0, 0, 0.1f}}) {
        EffectScene s(c.systems, c.duration, c.lifetime);
        engine::LogCapture log;
        s.pm->Play({0, 0, 0}, 0, -2);
        EXPECT_FLOAT_EQ(s.pm->DestroyItem, c.systems ? c.expected : 0.0f) << c.name;
        EXPECT_EQ(log.Contains("EffectManager가 세팅되지 않았습니다. : PF_Test"), c.systems == 0) << c.name;
        EXPECT_NEAR(s.SecondsUntilReturned(), c.expected, 0.11f) << c.name; // within a frame
    }
}

// Played again while it runs, the effect stays out until the end of the new run: the return
// of the first play does not take it away from under its new user.
TEST(ParticleManagerTest, AReplayMovesTheReturnInsteadOfAddingOne) {
    EffectScene s(1, 0.5f, 0.5f);
    s.pm->Play({0, 0, 0}, 0, -2);
    s.engine.StepFrames(6); // 0.6 s into a 1 s run
    s.pm->Play({0, 0, 0}, 1, -2);
    EXPECT_NEAR(s.SecondsUntilReturned(), 1.0f, 0.11f); // not 0.4 s
}

} // namespace
