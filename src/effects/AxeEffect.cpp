/*
 * Makes PlayParticle callable by name and starts each live particle system listed by axeParticle;
 * an empty link does nothing.
 */
#include "effects/AxeEffect.h"

#include "effects/ParticleManager.h"

AxeEffect::AxeEffect() { RegisterMethod("PlayParticle", [this] { PlayParticle(); }); }

void AxeEffect::PlayParticle() {
    ParticleManager* pm = axeParticle.Get();
    if (!pm) return;
    for (const auto& ref : pm->m_ListParticle)
        if (engine::ParticleSystem* ps = ref.Get()) ps->Play();
}
