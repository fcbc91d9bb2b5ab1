/*
 * Builds a group of three overlapping cloud sprites and moves the whole group sideways a small
 * step each frame. The first enable draws the random placement; later enables resume the drift,
 * because the distance covered is kept in nowpos while the group is disabled.
 */
#include "ui/meta/worldmap/Cloud.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/UISprite.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

namespace {
// At 0.2 a frame this takes about 3500 frames, close to a minute at 60 frames a second.
constexpr float kDrift = 700;
constexpr float kStep = 0.2f;
constexpr float kRightStart = 300;
} // namespace

Cloud* Cloud::Build(engine::GameObject& group) {
    auto* self = group.AddComponent<Cloud>();
    const engine::Vec2 places[3] = {{0, 0}, {140, 40}, {260, -10}};
    for (const engine::Vec2& at : places) {
        engine::GameObject* go = engine::GameObject::Create("cloud", &group.transform());
        go->transform().SetLocalPosition({at.x, at.y, 0});
        auto* s = go->AddComponent<engine::UISprite>(WorldMapSprites::Cloud);
        s->SetSize(200, 100);
        s->SetDepth(50);
        self->cloudlist.emplace_back(s);
    }
    return self;
}

void Cloud::Place() {
    const int n = engine::Random::Range(0, 4);
    dir = engine::Random::Range(0, 2);
    nowpos = despos = 0;
    for (auto& c : cloudlist)
        if (c) c->gameObject().SetActive(false);
    // A row lists the clouds to show, with -1 filling up the rows of two: n = 1 shows clouds 0 and
    // 2.
    static constexpr int shown[4][3] = {{0, 1, 2}, {0, 2, -1}, {1, 2, -1}, {0, 1, -1}};
    for (int i : shown[n])
        if (i >= 0 && i < static_cast<int>(cloudlist.size()) && cloudlist[static_cast<size_t>(i)])
            cloudlist[static_cast<size_t>(i)]->gameObject().SetActive(true);
    // The offset is added to the present position, so a second call of Place would move the group
    // up again. A group drifting left also starts 300 further right.
    const float r = static_cast<float>(engine::Random::Range(200, 300));
    engine::Vec3 offset{0, r, 0};
    if (dir == 1) {
        movegab = kStep;
    } else {
        offset.x = kRightStart;
        movegab = -kStep;
    }
    despos = kDrift;
    const engine::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x + offset.x, p.y + offset.y, p.z});
    startpos = transform().localPosition();
}

void Cloud::OnEnable() {
    // Placed when first seen rather than when built: the map is built during loading, and
    // its draws must not shift the random numbers of the stage that may start first.
    if (!placed_) {
        placed_ = true;
        Place();
    }
    drift_ = StartRoutine(Drift());
}

// A drift left running would be joined by a second one at the next enable, and the group would
// move at double speed.
void Cloud::OnDisable() { StopRoutine(drift_); }

// nowpos counts distance whichever way the group goes; the sign of the direction is in movegab.
engine::Routine Cloud::Drift() {
    while (nowpos < despos) {
        nowpos += kStep;
        engine::Vec3 p = transform().localPosition();
        p.x += movegab;
        transform().SetLocalPosition(p);
        co_await engine::NextFrame{};
    }
}
