/*
 * Moves the effect to a spot, plays one particle system there and times the object's return to the
 * pool. The touch, swap and burst calls differ in system, depth and powder colour, and all end in
 * PlayAt, which keeps a single pending Restore.
 */
#include "effects/ItemEffect.h"

#include "board/ObjectPool.h"
#include "effects/EffectManager.h"
#include "engine/GameObject.h"

ItemEffect::ItemEffect() { RegisterMethod("Restore", [this] { Restore(); }); }

int ItemEffect::ColorIndex(ColorType color) {
    switch (color) {
    case ColorType::ORANGE: return 0;
    case ColorType::RED: return 1;
    case ColorType::YELLOW: return 2;
    case ColorType::PURPLE: return 3;
    case ColorType::BLUE: return 4;
    case ColorType::GREEN: return 5;
    default: return -1;
    }
}

void ItemEffect::Reset(engine::Vec3 position) {
    transform().SetPosition(position);
    for (auto* s : {&touch, &Switching_Circle, &Switching_Shine, &brustRing, &Powder, &Flash})
        if (*s) (*s)->Stop(true);
}

// A null system still moves the object and times the return, so an effect lacking that part goes
// back to the pool as usual.
void ItemEffect::PlayAt(engine::ParticleSystem* system, engine::Vec3 at, float returnAfter) {
    transform().SetPosition(at);
    if (system) system->Play();
    CancelInvoke("Restore"); // a replay moves the return
    Invoke("Restore", returnAfter);
}

void ItemEffect::TouchEffect(engine::GameObject* target) {
    if (!target) return;
    PlayAt(touch.Get(), target->transform().position() + engine::Vec3(0, 0, -1), kTouchReturn);
}

void ItemEffect::SwitchEffect(engine::Vec3 position) {
    PlayAt(Switching_Shine.Get(), position + engine::Vec3(0, 0, -1), kTouchReturn);
}

void ItemEffect::BrustEffect(engine::Vec3 position, ColorType color) {
    if (Powder) {
        // With three entries, BLUE (index 4) takes the palette colour, while a piece without a
        // colour draws one of the three at random.
        const int index = ColorIndex(color);
        const int count = static_cast<int>(m_ListColor.size());
        if (index >= 0 && index < count) Powder->startColor = m_ListColor[static_cast<size_t>(index)];
        else if (index >= 0) Powder->startColor = EffectManager::GetColor(color);
        else if (count > 0) Powder->startColor = m_ListColor[static_cast<size_t>(EffectManager::LookRandom().Range(0, count))];
    }
    // Here z is set to -1 outright; the touch and swap effects shift the given z by -1 instead.
    PlayAt(Powder.Get(), {position.x, position.y, -1}, kBurstReturn);
}

// Unlike BrustEffect, a colour without an index draws no random entry: the powder keeps the colour
// it has, which may be that of an earlier burst.
void ItemEffect::BrustEffect_NotPiece(engine::Vec3 position, ColorType color) {
    if (Powder && ColorIndex(color) >= 0) {
        const int index = ColorIndex(color);
        Powder->startColor = index < static_cast<int>(m_ListColor.size()) ? m_ListColor[static_cast<size_t>(index)]
                                                                           : EffectManager::GetColor(color);
    }
    PlayAt(Powder.Get(), {position.x, position.y, -1}, kBurstReturn);
}

void ItemEffect::Restore() {
    if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(&gameObject());
}
