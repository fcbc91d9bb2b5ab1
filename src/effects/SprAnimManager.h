#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/SpriteAnimation.h"

// A frame-by-frame sprite animation played once at a position; back to the pool as soon as
// the animation has stopped.
class SprAnimManager : public engine::Component {
public:
    engine::Ref<engine::SpriteAnimation> spranim;

    void Play(engine::Vec3 position);
    void Restore();

protected:
    void Awake() override;
    void Update() override;
};
