#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/anim/ParticleSystem.h"

#include <string>
#include <vector>

// The component of a pooled particle effect: plays every particle system of its list at a
// position, either showing one image set of a shared texture sheet (one template for every
// piece colour or obstacle stage) or tinted with one start colour, and hands the effect back
// to the object pool once its longest system has run out (duration plus start lifetime).
//
// What callers may rely on:
// - System i of the list shows image (tex_index × m_ImageBundleCnt + i) of the sheet, as the
//   frame value (that image) / m_ImageTotalCnt; empty entries are skipped.
// - A sheet that is not set up (no systems, no images, no bundle size) logs one line and
//   the systems still play; an effect with no systems goes back to the pool on the next frame.
// - Playing it again while it runs restarts every system and moves its return to the end of
//   the new run: the return of the earlier play is dropped, so nothing is handed back while
//   it is still in use.
class ParticleManager : public engine::Component {
public:
    ParticleManager();

    std::vector<engine::Ref<engine::ParticleSystem>> m_ListParticle;
    bool m_One_MatSystem = true;
    int m_ImageTotalCnt = 0;
    int m_ImageBundleCnt = 0;
    bool m_ImageRandom = false;
    int m_ImageRandomCnt = 0;
    float DestroyItem = 0;  // seconds until the return, computed by each play
    float particletime = 0; // duration plus start lifetime of the last system looked at
    float constant = 0;     // the last frame value set

    // Callers pass z = -2: the effect stands in front of the board.
    void Play(engine::Vec3 position, int tex_index, float z);
    void Play(engine::Vec3 position, engine::Color color, float z);
    void Play_Loop_Start(engine::Vec3 position, float z);
    void Play_Loop_Stop(float delay);
    void SetShapeBox(engine::Vec3 box);
    void Restore();

    // Builds a template's system: a child "Particles" bursting `count` particles of `sprite`
    // at its start, living `lifetime` seconds, appended to the list.
    engine::ParticleSystem* AddBurst(const std::string& sprite, int count, float lifetime, float speed,
                                     engine::Color color = engine::Color::white());

private:
    void StopAndPlace(engine::Vec3 position, float z);
    void SetFrames(int tex_index);
    void PlayAll();
    void ScheduleReturn(float seconds);
    std::string Name() const;
};
