/*
 * Stretches one sprite between two objects and keeps it attached while they move. SetInfo stores
 * the ends, fixes the offsets and column count, draws at once and schedules the return; LateUpdate
 * then redraws from the objects' current positions. The offsets and columns stay as they were at
 * SetInfo.
 */
#include "effects/RainbowEffect.h"

#include "board/ObjectPool.h"
#include "engine/GameObject.h"

#include <cmath>

RainbowEffect::RainbowEffect() { RegisterMethod("ReStore", [this] { ReStore(); }); }

int RainbowEffect::ColumnsFor(float distance) {
    if (distance < 2) return 4;
    if (distance < 4) return 3;
    if (distance < 6) return 2;
    return 1;
}

void RainbowEffect::SetInfo(engine::GameObject* start, engine::GameObject* end, float dis, float time, float z) {
    m_Start = engine::Ref<engine::GameObject>(start);
    m_End = engine::Ref<engine::GameObject>(end);
    // With an end missing, nothing is drawn and no return is scheduled.
    if (!start || !end) return;
    const float startZ = start->transform().position().z, endZ = end->transform().position().z;
    startOffset = {0, 0, z};
    // Brings both ends to one depth: with start z 5, end z 3 and z -1, the offset is 1 and both
    // ends lie at 4.
    endOffset = {0, 0, startZ - endZ + z};
    columns = ColumnsFor(dis);
    if (m_LightningBolt) m_LightningBolt->gameObject().SetActive(true);
    if (m_Point) m_Point->transform().SetPosition(end->transform().position() + engine::Vec3(0, 0, -2));
    DrawBolt();
    CancelInvoke("ReStore");
    Invoke("ReStore", time);
}

void RainbowEffect::ReStore() {
    if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(&gameObject());
}

void RainbowEffect::LateUpdate() { DrawBolt(); }

void RainbowEffect::DrawBolt() {
    if (!m_LightningBolt || !m_Start || !m_End) return;
    const engine::Vec3 a = m_Start->transform().position() + startOffset;
    const engine::Vec3 b = m_End->transform().position() + endOffset;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    engine::Transform& bolt = m_LightningBolt->transform();
    bolt.SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, a.z});
    // The beam sprite runs along its local y; more columns make a thinner, busier bolt.
    bolt.SetLocalEulerAngles({0, 0, std::atan2(dy, dx) * 180.0f / 3.14159265f - 90.0f});
    // Dividing by the current scale undoes the stretch of the previous draw. A height of 6 at
    // scale 3 gives a cell of 2, so a length of 8 needs scale 4.
    const float cell = m_LightningBolt->worldSize().y / std::max(0.0001f, bolt.localScale().y);
    bolt.SetLocalScale({1.0f / static_cast<float>(columns), cell > 0 ? length / cell : 1.0f, 1});
}
