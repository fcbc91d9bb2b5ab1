#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <vector>

// A pooled particle effect. Its particle systems are the scene objects in m_ListParticle;
// Play places the effect and starts them, Stop halts them.
class ParticleManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> m_ListParticle;

    // Places the effect at the position moved by z in depth and starts it with the
    // texture-sheet image set `index`.
    void Play(engine::Vec3 position, int index, float z);
    void Play(engine::Vec3 position, engine::Color color, float z);
    void Stop();

    bool isPlaying = false;
    int frameIndex = 0;
    engine::Color startColor = engine::Color::white();
};
