#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Animator;
}

// Starts a world-map decoration's animator on a chosen state each time it is shown, so
// copies of one decoration can run different loops.
class WorldMapAnimSelecter : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    std::string animName;

protected:
    void OnEnable() override;
};
