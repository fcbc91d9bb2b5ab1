/*
 * Drives a list of particle systems as one pooled effect. A play stops and moves the systems, sets
 * their look, starts them while working out the longest run time, and schedules Restore for that
 * moment. The look has to be set before the start, and DestroyItem is only valid after PlayAll.
 * Looping effects split this in two: the start leaves no return pending, and the stop schedules
 * one.
 */
#include "effects/ParticleManager.h"

#include "board/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"

#include <algorithm>
#include <string>

namespace {
constexpr const char* kNotSetUp = "EffectManager가 세팅되지 않았습니다. : ";
constexpr const char* kTooFewImages = "이펙트 index보다 이미지가 적다!";
constexpr const char* kRangeOut = "이펙트 이미지의 갯수를 벗어난 범위가 입력됨.";
// The name of the return, for Invoke by name; made once, as every play schedules it.
const std::string kRestore = "Restore";
} // namespace

ParticleManager::ParticleManager() { RegisterMethod(kRestore, [this] { Restore(); }); }

std::string ParticleManager::Name() const { return gameObject().name(); }

void ParticleManager::StopAndPlace(engine::Vec3 position, float z) {
    for (const auto& ref : m_ListParticle)
        if (engine::ParticleSystem* ps = ref.Get()) ps->Stop(true);
    transform().SetPosition(position + engine::Vec3(0, 0, z));
}

void ParticleManager::SetFrames(int tex_index) {
    // Checked before anything is divided or changed; on failure the systems keep the frame
    // settings they had.
    if (m_ListParticle.empty() || m_ImageTotalCnt < 1 || m_ImageBundleCnt <= 0) {
        engine::LogError(kNotSetUp + Name());
        return;
    }
    const float w = 1.0f / static_cast<float>(m_ImageTotalCnt);
    // With 12 images in bundles of 3, tex_index 2 gives base 6, so the first three systems show
    // images 6, 7 and 8, as frame values 0.5, 0.583 and 0.667.
    const int base = tex_index * m_ImageBundleCnt;
    for (size_t i = 0; i < m_ListParticle.size(); ++i) {
        engine::ParticleSystem* ps = m_ListParticle[i].Get();
        if (!ps) continue;
        ps->textureSheet = true;
        ps->sheetFrames = m_ImageTotalCnt;
        if (!m_ImageRandom) {
            const int image = base + static_cast<int>(i);
            float value = static_cast<float>(image) * w;
            if (image > m_ImageTotalCnt) {
                value = static_cast<float>(i);
                engine::LogError(kTooFewImages + Name());
            }
            ps->frameOverTime = value;
            constant = value;
        } else {
            // With 8 images, bundles of 4, tex_index 1 and a random count of 4, the value is drawn
            // between 4/8 = 0.5 and 8/8 = 1.
            const int hi = base + m_ImageRandomCnt;
            float upper = static_cast<float>(hi) * w;
            if (hi > m_ImageTotalCnt) {
                upper = static_cast<float>(base) * w;
                engine::LogError(kRangeOut + Name());
            }
            // One value drawn for the system, from the game's one random source.
            const float lo = static_cast<float>(base) * w;
            // An empty range, from a zero count or the error case above, takes the lower bound
            // without drawing, so the shared random sequence does not advance.
            constant = lo == upper ? lo : engine::Random::Range(lo, upper);
            ps->frameOverTime = constant;
        }
    }
}

void ParticleManager::PlayAll() {
    // Starts from zero so that a longer earlier run does not delay this return; with no systems it
    // stays zero.
    DestroyItem = 0;
    for (const auto& ref : m_ListParticle) {
        engine::ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        ps->Play();
        // The last particle can be born at the end of the duration and live the longest lifetime:
        // 0.1 + 0.5 keeps the effect out for 0.6 s.
        particletime = ps->duration + ps->startLifetime.max;
        DestroyItem = std::max(DestroyItem, particletime);
    }
}

void ParticleManager::ScheduleReturn(float seconds) {
    CancelInvoke(kRestore); // a replay moves the return, it never adds a second one
    Invoke(kRestore, seconds, [this] { Restore(); });
}

void ParticleManager::Play(engine::Vec3 position, int tex_index, float z) {
    StopAndPlace(position, z);
    if (m_One_MatSystem) SetFrames(tex_index);
    PlayAll();
    ScheduleReturn(DestroyItem);
}

void ParticleManager::Play(engine::Vec3 position, engine::Color color, float z) {
    StopAndPlace(position, z);
    if (m_ListParticle.empty()) engine::LogError(kNotSetUp + Name());
    for (const auto& ref : m_ListParticle) {
        if (engine::ParticleSystem* ps = ref.Get()) {
            // The instance may have shown sheet images on an earlier use; SetFrames switches the
            // sheet on again when needed.
            ps->textureSheet = false;
            ps->startColor = color;
        }
    }
    PlayAll();
    ScheduleReturn(DestroyItem);
}

void ParticleManager::Play_Loop_Start(engine::Vec3 position, float z) {
    StopAndPlace(position, z);
    // A return left from an earlier play would take the effect away in the middle of the loop.
    CancelInvoke(kRestore);
    PlayAll();
}

// The systems are not stopped here: they play on through the delay until the effect is handed
// back.
void ParticleManager::Play_Loop_Stop(float delay) { ScheduleReturn(delay); }

void ParticleManager::SetShapeBox(engine::Vec3 box) {
    for (const auto& ref : m_ListParticle)
        if (engine::ParticleSystem* ps = ref.Get()) ps->shapeBox = box;
}

void ParticleManager::Restore() {
    if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(&gameObject());
}

engine::ParticleSystem* ParticleManager::AddBurst(const std::string& sprite, int count, float lifetime, float speed,
                                                  engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create("Particles", &transform());
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.1f;
    // Nothing is emitted continuously, so all particles come from the single burst at time 0.
    ps->rateOverTime = 0;
    ps->bursts = {{0, count}};
    ps->startLifetime = lifetime;
    // Speeds spread from half to full: a speed of 4 gives 2 to 4.
    ps->startSpeed = engine::ParticleRange(speed * 0.5f, speed);
    ps->startColor = color;
    ps->sprite = sprite;
    ps->colorOverLifetime = true;
    ps->endSizeScale = 0.4f;
    m_ListParticle.emplace_back(ps);
    return ps;
}
