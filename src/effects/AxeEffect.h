#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class ParticleManager;

// Plays every particle system of an attached particle effect (an animation event calls it).
class AxeEffect : public engine::Component {
public:
    AxeEffect();
    engine::Ref<ParticleManager> axeParticle;
    void PlayParticle();
};
