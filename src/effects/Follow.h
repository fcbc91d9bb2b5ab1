#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// Keeps its object on another object's world position, every frame; without one it stays.
class Follow : public engine::Component {
public:
    engine::Ref<engine::GameObject> FollowObj;

protected:
    void Update() override;
};
