#include "effects/ParticleManager.h"

#include "engine/Transform.h"

void ParticleManager::Play(engine::Vec3 position, int index, float z) {
    transform().SetPosition(position + engine::Vec3(0, 0, z));
    frameIndex = index;
    isPlaying = true;
}

void ParticleManager::Play(engine::Vec3 position, engine::Color color, float z) {
    transform().SetPosition(position + engine::Vec3(0, 0, z));
    startColor = color;
    isPlaying = true;
}

void ParticleManager::Stop() { isPlaying = false; }
