/*
 * Gives each tween passed to Own an id made from its actor's address and keeps the handle in one
 * static list. KillOwn stops tweens by that id, while PlayingCount reads the list; MoveY builds a
 * local move and sends it through Own.
 */
#include "effects/ActorTweens.h"

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {
std::string IdOf(const engine::Component* actor) {
    return "actor:" + std::to_string(reinterpret_cast<std::uintptr_t>(actor));
}

// Handles are small values that read as inactive once their tween is gone.
std::vector<engine::TweenHandle>& Started() {
    static std::vector<engine::TweenHandle> started;
    return started;
}

void DropFinished() {
    std::erase_if(Started(), [](const engine::TweenHandle& t) { return !t.IsActive(); });
}
} // namespace

namespace ActorTweens {

engine::TweenHandle Own(const engine::Component* actor, engine::TweenHandle tween) {
    tween.SetId(IdOf(actor));
    // Ended tweens are swept out only once 256 handles have gathered, so most calls just append.
    // The list can still grow past 256 when that many are active.
    if (Started().size() >= 256) DropFinished();
    Started().push_back(tween);
    return tween;
}

int PlayingCount() {
    DropFinished();
    return static_cast<int>(std::count_if(Started().begin(), Started().end(), [](const engine::TweenHandle& t) { return t.IsPlaying(); }));
}

void KillOwn(const engine::Component* actor) { engine::Tweens::KillById(IdOf(actor)); }

engine::TweenHandle MoveY(engine::Component* actor, float dy, float duration, bool snapping) {
    engine::Transform& t = actor->transform();
    // The end point is fixed from the position read now: at y 3 a dy of -5 moves to -2, even if
    // another move was still under way.
    const engine::Vec3 p = t.localPosition();
    return Own(actor, engine::DOLocalMove(t, {p.x, p.y + dy, p.z}, duration).SetSnapping(snapping));
}

} // namespace ActorTweens
