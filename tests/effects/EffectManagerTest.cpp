/*
 * Plays the manager's effects and checks their colour, place, lifetime and return to the pool.
 * FxScene has just the engine, pool and manager, and looks into the pool's lists to find what is
 * playing; the last two tests need real pieces and use a full board scene. Recorders are created
 * before the effects are played and count the calls by name. Effects end by elapsed time, so the
 * tests step frames between starting an effect and looking for its end.
 */
#include "effects/EffectManager.h"
#include "board/Board.h"
#include "board/ObjectPool.h"
#include "effects/LineEffect.h"
#include "effects/ParticleManager.h"
#include "effects/SignEffect.h"
#include "effects/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/PowerPieceScene.h"
#include "pieces/items/Item.h"
#include "support/BoardTestScene.h"

#include "support/CallRecorder.h"

#include <gtest/gtest.h>

namespace {

// The effect manager with its pool, on a fixed clock of 0.05 s a frame.
struct FxScene {
    // Declared in the order they are needed: the engine before any object, and the pool before the
    // manager that draws from it.
    engine::Engine engine;
    ObjectPool* pool = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    EffectManager* fx = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();

    FxScene() { engine.SetClock(std::make_unique<engine::FixedClock>(0.05f)); }
    // The pooled instances of a template that are out of the pool.
    int InUse(const EffectManager::Template& t) const {
        // The pool keeps its lists by template name, and a template that was never played has no
        // list yet, which counts as none in use.
        auto it = pool->objectPools.find(t->name());
        if (it == pool->objectPools.end()) return 0;
        int n = 0;
        // The list holds idle instances as well; being active is what marks one as taken.
        for (const auto& ref : it->second)
            if (ref && ref->activeSelf()) ++n;
        return n;
    }
    // Returns the first active instance in the pool's order, so it is the one just played only
    // while no other of that template is active. The template must have been played before, as
    // at() throws on a missing list.
    ParticleManager* Last(const EffectManager::Template& t) const {
        for (const auto& ref : pool->objectPools.at(t->name()))
            if (ref && ref->activeSelf()) return ref->GetComponent<ParticleManager>();
        return nullptr;
    }
};

TEST(EffectManagerTest, TintTablesFollowTheColours) {
    EXPECT_EQ(EffectManager::GetBombTint(ColorType::None), engine::Color::white());
    EXPECT_EQ(EffectManager::GetBombTint(ColorType::RED), engine::Color::FromBytes(250, 100, 100));
    engine::Color tint;
    // The result tells whether the colour has a tint at all; the tint is read only when it is
    // true.
    ASSERT_TRUE(EffectManager::GetLineBombTint(ColorType::ORANGE, tint));
    EXPECT_EQ(tint, engine::Color::FromBytes(255, 132, 0));
    ASSERT_TRUE(EffectManager::GetLineBombTint(ColorType::PURPLE, tint));
    EXPECT_EQ(tint, engine::Color::FromBytes(220, 0, 255));
    EXPECT_FALSE(EffectManager::GetLineBombTint(ColorType::Rnd, tint)); // untinted
}

TEST(EffectManagerTest, OutOfRangeColourLogsAndPlaysWhite) {
    // No pool is created here: the log message and the recorded call do not depend on one.
    engine::Engine engine;
    auto* fx = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    testsupport::CallRecorder calls;
    engine::LogCapture log;
    // None is a valid colour and plays without a message; 9 lies outside the table and logs one,
    // but its call is recorded as well.
    fx->BombEffect({1, 2, 0}, ColorType::None);
    EXPECT_FALSE(log.Contains("여기를 타는건 문제 있음!!"));
    fx->BombEffect({1, 2, 0}, static_cast<ColorType>(9));
    EXPECT_TRUE(log.Contains("여기를 타는건 문제 있음!!"));
    EXPECT_EQ(calls.Count("EffectManager", "BombEffect"), 2);
    EXPECT_EQ(calls.calls.at(0).position, engine::Vec3(1, 2, 0));
}

TEST(EffectManagerTest, LineEffectsAreRecordedAndTheFlashSounds) {
    FxScene scene;
    EffectManager* fx = scene.fx;
    testsupport::CallRecorder calls;
    testsupport::SoundRecorder sound{"combine"};
    // The effects are called on the LineEffect but recorded under the manager's name.
    LineEffect* line = fx->GetLineEffect();
    ASSERT_NE(line, nullptr);
    line->LineXEffect({0, 0, 0}, ColorType::BLUE);
    line->CombineBrust_Sprite({0, 0, 0}, true);
    EXPECT_EQ(calls.Count("EffectManager", "LineXEffect"), 1);
    EXPECT_EQ(calls.Count("EffectManager", "CombineBrust_Sprite"), 1);
    EXPECT_TRUE(sound.Played("combine"));
}

TEST(EffectManagerTest, ParticleEffectsPlayInFrontOfTheirPositionAndGoBackWhenTheyRanOut) {
    FxScene scene;
    scene.fx->BombBigEffect({1, 2, 0});
    ParticleManager* pm = scene.Last(scene.fx->PF_BombBigEffect);
    ASSERT_NE(pm, nullptr);
    // The effect is placed 2 units nearer along z than the position asked for.
    EXPECT_EQ(pm->transform().position(), engine::Vec3(1, 2, -2));
    // DestroyItem is the lifetime in seconds. The division may round down by a frame, so the
    // checks come one frame before the computed end and two after it.
    const int frames = static_cast<int>(pm->DestroyItem / 0.05f);
    scene.engine.StepFrames(frames - 1);
    EXPECT_EQ(scene.InUse(scene.fx->PF_BombBigEffect), 1);
    scene.engine.StepFrames(3);
    EXPECT_EQ(scene.InUse(scene.fx->PF_BombBigEffect), 0);
}

TEST(EffectManagerTest, TintsAndFrameIndicesByColour) {
    FxScene scene;
    EffectManager& fx = *scene.fx;
    engine::LogCapture log;
    fx.BombEffect({0, 0, 0}, ColorType::None);
    EXPECT_EQ(scene.Last(fx.PF_BombEffect)->m_ListParticle[0]->startColor, engine::Color::white());
    fx.LineBombEffect({0, 0, 0}, ColorType::ORANGE);
    EXPECT_EQ(scene.Last(fx.PF_LineBombEffect)->m_ListParticle[0]->startColor, engine::Color::FromBytes(255, 132, 0));
    // 1.5 s let the orange effect go back to the pool, so that Last finds the next one played.
    scene.engine.StepFrames(30);
    fx.LineBombEffect({0, 0, 0}, ColorType::Rnd); // out of range: the template's own colour
    EXPECT_EQ(scene.Last(fx.PF_LineBombEffect)->m_ListParticle[0]->startColor, engine::Color::FromBytes(255, 132, 0));
    fx.BrustEffect({0, 0, 0}, ColorType::BLUE); // one image set a colour: BLUE shows image 3 of 6
    ParticleManager* burst = scene.Last(fx.PF_DefaultPiece);
    EXPECT_EQ(burst->m_ListParticle[0]->FrameOf(burst->constant), 3);
    // One call plays two templates, and the tint is checked on the second.
    fx.TimeBombEffect({0, 0, 0}, ColorType::GREEN);
    EXPECT_EQ(scene.InUse(fx.PF_TimeBombEffect), 1);
    EXPECT_EQ(scene.Last(fx.PF_TimeBombEffect2)->m_ListParticle[0]->startColor, EffectManager::GetBombTint(ColorType::GREEN));
    EXPECT_FALSE(log.Contains("EffectManager가 세팅되지 않았습니다"));
}

TEST(EffectManagerTest, TheButterflyTrailEndsAttachedToThePieceAndMovesWithIt) {
    FxScene scene;
    engine::GameObject* butterfly = engine::GameObject::Create("Butterfly");
    butterfly->transform().SetPosition({3, 1, 0});
    scene.fx->ButterflyEffect(&butterfly->transform(), ColorType::RED);
    ParticleManager* trail = scene.Last(scene.fx->PF_ButterflyEffect);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->transform().parent(), &butterfly->transform());
    // No frame is stepped before the check: the trail follows because it is a child of the piece,
    // not through an update of its own.
    butterfly->transform().SetPosition({5, 4, 0});
    EXPECT_EQ(trail->transform().position(), engine::Vec3(5, 4, 0));
    EXPECT_EQ(trail->m_ListParticle[0]->startColor, EffectManager::GetColor(ColorType::RED));
}

TEST(EffectManagerTest, TheSignFlashCopiesTheSpriteAndIsBackInThePoolAfterItsTime) {
    FxScene scene;
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    auto* sr = piece->AddComponent<engine::SpriteRenderer>("piece_red");
    piece->transform().SetPosition({1, 1, 0});
    scene.fx->SignEffect(sr, 1, 0.5f);
    ASSERT_EQ(scene.InUse(scene.fx->PF_SignEffect), 1);
    // The flash is found as the piece's first child. The shared pointer here is temporary, so the
    // raw pointer relies on the object being kept alive elsewhere.
    engine::GameObject* flash = piece->transform().children().at(0)->gameObject().SharedFromThis().get();
    EXPECT_EQ(flash->GetComponent<engine::SpriteRenderer>()->sprite(), "piece_red");
    // Just in front of the piece, so that the copy of the same sprite is not hidden behind it.
    EXPECT_EQ(flash->transform().position(), engine::Vec3(1, 1, -0.01f));
    scene.engine.StepFrames(9); // its first step ran in the call: 0.45 s since then
    EXPECT_EQ(scene.InUse(scene.fx->PF_SignEffect), 1);
    scene.engine.StepFrames(1); // 0.5 s
    EXPECT_EQ(scene.InUse(scene.fx->PF_SignEffect), 0);
}

TEST(EffectManagerTest, AGhostStrikeOnACellWithoutAPieceSpendsNothing) {
    FxScene scene;
    engine::GameObject* ghost = engine::GameObject::Create("Ghost");
    engine::GameObject* cellObj = engine::GameObject::Create("Board");
    Board* cell = cellObj->AddComponent<Board>();
    testsupport::CallRecorder calls;
    // The cell was added to a bare object and has no piece. The strike gives up before it takes
    // anything from the pool, so the template does not even get a list, and nothing is recorded.
    scene.fx->OwlEffect(&ghost->transform(), cell, 0.5f);
    EXPECT_EQ(scene.pool->objectPools.count("PF_GhostBombEffect"), 0u);
    EXPECT_EQ(calls.Count("EffectManager", "OwlEffect"), 0);
}

TEST(EffectManagerTest, AGhostStrikeTurnsTheStruckPieceIntoABombOfARandomColourThatBurstsAtOnce) {
    testsupport::BoardTestScene scene;
    testsupport::StartFrozen(scene);
    Board* target = scene.cell(6, 6);
    // Remembered to tell the new bomb from the piece it replaces.
    Item* before = target->m_Item.Get();
    ASSERT_NE(before, nullptr);
    Item* ghost = scene.piece(1, 1);
    EffectManager::Instance()->OwlEffect(&ghost->transform(), target, 0.5f);
    Item* bomb = nullptr;
    int frames = 0;
    // Looks at the cell after each frame, for at most 60, and stops at the first bomb. frames then
    // equals the number of steps taken.
    for (; frames < 60 && !bomb; ++frames) {
        scene.engine().Step();
        Item* now = target->m_Item.Get();
        if (now && now != before && now->m_ItemType == ItemType::Bomb) bomb = now;
    }
    ASSERT_NE(bomb, nullptr);
    EXPECT_GE(frames, 29); // 0.5 s of 1/60 s frames
    // The colour is random, so only its range can be checked, from RED to PURPLE in the enum's
    // order.
    EXPECT_GE(static_cast<int>(bomb->m_Color), static_cast<int>(ColorType::RED));
    EXPECT_LE(static_cast<int>(bomb->m_Color), static_cast<int>(ColorType::PURPLE));
    // Read in the same frame in which the bomb was found, so the burst must already have begun.
    EXPECT_TRUE(target->m_ItemBrusting);
}

TEST(EffectManagerTest, ARainbowFlightPulsesItsTargetAndChangesNothingOnTheBoard) {
    testsupport::BoardTestScene scene;
    testsupport::StartFrozen(scene);
    Item* target = scene.piece(5, 5);
    const ItemType type = target->m_ItemType;
    const ColorType color = target->m_Color;
    testsupport::CallRecorder calls;
    EffectManager::Instance()->RainbowEffect(&scene.piece(1, 1)->transform(), target, 0.5f);
    float largest = 1;
    // One second covers the 0.5 s flight and the pulse after it. The largest scale is kept from
    // frame to frame, because the pulse is over by the end.
    for (int f = 0; f < 60; ++f) {
        scene.engine().Step();
        largest = std::max(largest, target->transform().localScale().x);
    }
    // A frame may miss the exact peak of 1.5, hence the tolerance; afterwards the scale must be
    // back at exactly 1.
    EXPECT_NEAR(largest, 1.5f, 0.05f);
    EXPECT_EQ(target->transform().localScale().x, 1.0f);
    // The change effect is shown once, yet the cell must keep the same piece with its type and
    // colour.
    EXPECT_EQ(calls.Count("EffectManager", "ItemChangeEffect"), 1);
    EXPECT_EQ(scene.piece(5, 5), target);
    EXPECT_EQ(target->m_ItemType, type);
    EXPECT_EQ(target->m_Color, color);
}

} // namespace
