#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class TweenAlpha;
}

// Fades its sprite in when it first shows: its alpha tweener runs from -1 to 1 over 0.2 s,
// so the sprite stays clear for a tenth of a second and then comes up.
class spriteAlpha : public engine::Component {
public:
    engine::Ref<engine::TweenAlpha> ta;

    static constexpr float kFrom = -1;
    static constexpr float kTo = 1;
    static constexpr float kSeconds = 0.2f;

protected:
    void Start() override;
};
