/*
 * Keeps effect actors in a static map under their object's name and decides which decorations run.
 * Init fills the map before it draws the loops, and OnPlay starts a routine that picks one entry
 * at a time from FIndNearObject and calls its Actor. BorrowEffect is the decorations' way into the
 * map.
 */
#include "effects/AnimationManager.h"

#include "effects/EffectManager.h"
#include "effects/MyTweenerActor.h"
#include "effects/WorldObjectAnimation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "shell/GameManager.h"

#include <cmath>

std::map<std::string, engine::Ref<MyTweenerActor>>& AnimationManager::EffectActors() {
    static std::map<std::string, engine::Ref<MyTweenerActor>> actors;
    return actors;
}

void AnimationManager::Init() {
    auto& actors = EffectActors();
    for (const auto& early : EarlyEffectActors) {
        MyTweenerActor* actor = early.Get();
        if (!actor) continue;
        // A new name gets an empty slot here. Registering the same actor twice passes the test
        // below and just stores it again.
        engine::Ref<MyTweenerActor>& slot = actors[actor->gameObject().name()];
        if (slot && slot.Get() != actor) {
            engine::LogWarning("AnimationManager: a second effect actor named " + actor->gameObject().name() + " is left out");
            continue;
        }
        slot = early;
    }
    if (!RandomLoop) return;
    engine::RandomSource& random = EffectManager::LookRandom();
    for (const auto& entry : AnimationObjs) {
        // With LoopPercent 3 the draws 0, 1 and 2 pass, so about a third of the entries go on. The
        // draw comes before the other tests, so a dead or disabled entry uses up a number too.
        const int r = random.Range(0, 9);
        WorldObjectAnimation* anim = entry.Get();
        if (r >= LoopPercent || !anim || !anim->enabled()) continue;
        const std::vector<WorldObjectAnimation*> all = anim->gameObject().GetComponents<WorldObjectAnimation>();
        if (all.size() == 1) {
            all.front()->SetLoop(true);
        } else if (!anim->IsCantLoop) {
            WorldObjectAnimation* chosen = all[static_cast<size_t>(random.Range(0, static_cast<int>(all.size())))];
            chosen->SetLoop(true);
            // The siblings of the chosen animation are barred, so a later entry that names one of
            // them skips this draw.
            for (WorldObjectAnimation* other : all)
                if (other != chosen) other->IsCantLoop = true;
        }
    }
}

engine::Ref<MyTweenerActor> AnimationManager::BorrowEffect(const std::string& name, bool ownCopy, engine::Transform& owner) {
    const auto& actors = EffectActors();
    const auto it = actors.find(name);
    MyTweenerActor* shared = it == actors.end() ? nullptr : it->second.Get();
    if (!shared) return {};
    if (!ownCopy) return it->second;
    // The copy is not entered in the map, so other borrowers still get the original.
    engine::GameObject* copy = engine::GameObject::Instantiate(shared->gameObject(), &owner);
    return engine::Ref<MyTweenerActor>(copy->GetComponent<MyTweenerActor>());
}

void AnimationManager::OnPlay() { StartRoutine(RandomStartLoop()); }

engine::Routine AnimationManager::RandomStartLoop() {
    for (;;) {
        // The wait stands first because an empty round jumps back to it; without it, a map with
        // nothing near would spin here without yielding.
        co_await engine::WaitSeconds(NestActorDelayTime);
        const std::vector<engine::Ref<WorldObjectAnimation>> near = FIndNearObject();
        if (near.empty()) continue;
        WorldObjectAnimation* pick = near[static_cast<size_t>(EffectManager::LookRandom().Range(0, static_cast<int>(near.size())))].Get();
        // When the pick is already playing or hidden, the round passes without trying another.
        if (pick && !pick->IsPlay() && pick->gameObject().activeInHierarchy()) pick->Actor();
    }
}

std::vector<engine::Ref<WorldObjectAnimation>> AnimationManager::FIndNearObject() const {
    std::vector<engine::Ref<WorldObjectAnimation>> near;
    const GameManager* gm = GameManager::Instance();
    const engine::Camera* camera = gm ? gm->WorldCamera.Get() : nullptr;
    if (!camera) return near; // no map camera: nothing is near it
    const float cameraY = camera->transform().position().y;
    for (size_t i = 0; i < AnimationObjs.size(); ++i) {
        const WorldObjectAnimation* anim = AnimationObjs[i].Get();
        if (!anim) {
            engine::Log("Click to \"Init Animation Objects\" Butten");
            continue;
        }
        // Only height counts: with the camera at y 10 an object at 11.2 is near and one at 11.5 is
        // not. Looping entries and public effect actors are left out even inside the band.
        if (std::fabs(anim->transform().position().y - cameraY) < NearDistance && !IsObjectPool(static_cast<int>(i)) && !anim->IsLoop)
            near.push_back(AnimationObjs[i]);
    }
    return near;
}

// An index outside the list, an empty entry and a decoration that is not a MyTweenerActor all give
// false.
bool AnimationManager::IsObjectPool(int index) const {
    if (index < 0 || index >= static_cast<int>(AnimationObjs.size())) return false;
    const auto* actor = dynamic_cast<const MyTweenerActor*>(AnimationObjs[static_cast<size_t>(index)].Get());
    return actor && actor->IsPublicObj;
}
