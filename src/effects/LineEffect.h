#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "stages/ColorType.h"

class EffectManager;

// The beam effect of line and cross pieces and the flash of special-piece combinations.
// Taken from EffectManager::GetLineEffect; each play is noted in the manager's record.
class LineEffect : public engine::Component {
public:
    void LineXEffect(engine::Vec3 position, ColorType color);
    void LineYEffect(engine::Vec3 position, ColorType color);
    void LineCEffect(engine::Vec3 position, ColorType color, bool isBonus);
    // Also plays "combine".
    void CombineBrust_Sprite(engine::Vec3 position, bool isCross);
};
