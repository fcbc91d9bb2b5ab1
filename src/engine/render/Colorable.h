#pragma once
#include "engine/Math.h"

namespace engine {

// Anything with a tint and alpha that tweens and buttons may change: sprites, UI sprites,
// labels, panels (whose colour is white with the panel's alpha).
class Colorable {
public:
    virtual ~Colorable() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color color) = 0;
    float alpha() const { return color().a; }
    void SetAlpha(float a) {
        Color c = color();
        c.a = a;
        SetColor(c);
    }
};

} // namespace engine
