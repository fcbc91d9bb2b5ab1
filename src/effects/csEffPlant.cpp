/*
 * Start looks up one particle system in the object and its children; without one, playEff does
 * nothing.
 */
#include "effects/csEffPlant.h"

#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"

void csEffPlant::Start() { ps_eff = engine::Ref<engine::ParticleSystem>(gameObject().GetComponentInChildren<engine::ParticleSystem>()); }

void csEffPlant::playEff() {
    if (engine::ParticleSystem* ps = ps_eff.Get()) ps->Play();
}
