#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystem;
}

// A plant of the world map whose particle effect (spores, petals) an animation event of the
// plant starts: playEff.
class csEffPlant : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps_eff;

    void playEff();

protected:
    void Start() override;
};
