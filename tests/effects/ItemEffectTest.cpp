/*
 * Checks which colour ItemEffect gives its burst powder and how long each kind of effect stays out
 * of the pool. Each test builds an engine, a pool and a template, then takes one instance per case
 * from that pool. The colour test gives its instances back by hand, while the timing test steps
 * the clock until they go back on their own.
 */
#include "board/ObjectPool.h"
#include "effects/EffectManager.h"
#include "effects/ItemEffect.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using engine::Color;

struct ItemScene {
    engine::Engine engine;
    ObjectPool* pool = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    // The template needs its six particle systems as children, with the component's references
    // pointing at them, since no scene data fills them in.
    engine::GameObject* tpl = engine::GameObject::CreateTemplate("PF_ItemEffect", [](engine::GameObject& go) {
        auto* fx = go.AddComponent<ItemEffect>();
        for (auto* s : {&fx->touch, &fx->Switching_Circle, &fx->Switching_Shine, &fx->brustRing, &fx->Powder, &fx->Flash})
            *s = engine::Ref<engine::ParticleSystem>(
                engine::GameObject::Create("System", &go.transform())->AddComponent<engine::ParticleSystem>());
        fx->Powder->startColor = Color(0.5f, 0.5f, 0.5f);
    });
    ItemScene() { engine.SetClock(std::make_unique<engine::FixedClock>(0.1f)); }
    ItemEffect* Take() { return pool->GetObject<ItemEffect>(tpl, nullptr); }
};

TEST(ItemEffectTest, BurstPowderColoursPickFromTheListThereIsAndFallBackToThePiecesColour) {
    const Color a{1, 0, 0}, b{0, 1, 0};
    const Color keep{0.5f, 0.5f, 0.5f};
    struct Case {
        const char* name;
        std::vector<Color> list;
        ColorType color;
        bool notPiece;
        std::vector<Color> expect; // any of these
    };
    // The colours do not follow the list order by name: ORANGE reads entry 0 and RED entry 1, so
    // {a, b} gives b for RED. BLUE with one entry lies past the end and takes the piece's colour.
    const Case cases[] = {
        {"own entry", {a, b}, ColorType::RED, false, {b}},
        {"ORANGE is entry 0", {a, b}, ColorType::ORANGE, false, {a}},
        {"one-colour list, another colour", {a}, ColorType::BLUE, false, {EffectManager::GetColor(ColorType::BLUE)}},
        {"empty list", {}, ColorType::GREEN, false, {EffectManager::GetColor(ColorType::GREEN)}},
        {"None, one-colour list", {a}, ColorType::None, false, {a}},
        {"None, empty list", {}, ColorType::None, false, {keep}},
        {"not a piece, None", {a, b}, ColorType::None, true, {keep}},
        {"not a piece, a colour past the list", {a}, ColorType::YELLOW, true, {EffectManager::GetColor(ColorType::YELLOW)}},
    };
    ItemScene scene;
    for (const Case& c : cases) {
        ItemEffect* fx = scene.Take();
        fx->m_ListColor = c.list;
        // A reused instance may still hold the last case's colour; the cases that expect no change
        // need this known start.
        fx->Powder->startColor = keep;
        if (c.notPiece) fx->BrustEffect_NotPiece({1, 1, 0}, c.color);
        else fx->BrustEffect({1, 1, 0}, c.color);
        EXPECT_NE(std::find(c.expect.begin(), c.expect.end(), fx->Powder->startColor), c.expect.end()) << c.name;
        EXPECT_EQ(fx->transform().position(), engine::Vec3(1, 1, -1)) << c.name;
        // No frame is stepped in this test, so the timed return would not come.
        fx->Restore();
    }
}

TEST(ItemEffectTest, TouchAndSwapReturnAfterOneSecondABurstAfterOneAndAHalf) {
    struct Case {
        const char* name;
        int frames; // of 0.1 s until back in the pool
    };
    const Case cases[] = {{"touch", 10}, {"swap", 10}, {"burst", 15}};
    ItemScene scene;
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    for (const Case& c : cases) {
        ItemEffect* fx = scene.Take();
        const std::string name = c.name;
        if (name == "touch") fx->TouchEffect(piece);
        else if (name == "swap") fx->SwitchEffect({0, 0, 0});
        else fx->BrustEffect({0, 0, 0}, ColorType::RED);
        // Checks one frame either side of the return: a burst is still out after 14 frames (1.4 s)
        // and gone after 16 (1.6 s).
        scene.engine.StepFrames(c.frames - 1);
        EXPECT_TRUE(fx->gameObject().activeSelf()) << c.name;
        scene.engine.StepFrames(2);
        EXPECT_FALSE(fx->gameObject().activeSelf()) << c.name;
    }
}

} // namespace
