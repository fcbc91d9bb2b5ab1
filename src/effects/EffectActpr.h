#pragma once
#include "effects/WorldObjectAnimation.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class GameObject;
}
class MyTweenerActor;

// Plays the shared effect named EffectName at Pivot (or at its own object). Its IsPlay is the
// effect's. Without the effect it does nothing; disabling it stops nothing.
class EffectActpr : public WorldObjectAnimation {
public:
    std::string EffectName;
    engine::Ref<engine::GameObject> Pivot;
    engine::Ref<MyTweenerActor> AnimationActor;

    bool IsPlay() const override;
    void Actor() override;

protected:
    void Setup() override;
    void OnDisable() override {}
};
