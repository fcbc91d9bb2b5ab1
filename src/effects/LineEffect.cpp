#include "effects/LineEffect.h"

#include "effects/EffectManager.h"
#include "effects/SoundManager.h"

namespace {
void Note(const char* name, engine::Vec3 position, int value) {
    if (EffectManager::Instance()) EffectManager::Instance()->Record(name, position, value);
}
} // namespace

void LineEffect::LineXEffect(engine::Vec3 position, ColorType color) {
    Note("LineXEffect", position, static_cast<int>(color));
}

void LineEffect::LineYEffect(engine::Vec3 position, ColorType color) {
    Note("LineYEffect", position, static_cast<int>(color));
}

void LineEffect::LineCEffect(engine::Vec3 position, ColorType color, bool isBonus) {
    Note(isBonus ? "LineCEffect_Bonus" : "LineCEffect", position, static_cast<int>(color));
}

void LineEffect::CombineBrust_Sprite(engine::Vec3 position, bool isCross) {
    Note("CombineBrust_Sprite", position, isCross ? 1 : 0);
    SoundManager::Instance()->PlayEffect("combine", false, 1.0f);
}
