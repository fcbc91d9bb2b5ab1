#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
}

// Plays the default clip of the clip animation on its object while the object is shown,
// and stops it when it is hidden. Without a clip animation it does nothing.
class PlayOnEnable : public engine::Component {
public:
    // The clip animation on the same object, looked up once.
    engine::Animation* MyAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Animation> myAnimation;
    bool looked_ = false;
};
