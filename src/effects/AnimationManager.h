#pragma once
#include "board/Manager.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class MyTweenerActor;
class WorldObjectAnimation;

// The world map's driver of its decorations: registers the shared effect actors by name,
// picks once at start which decorations loop, and (after OnPlay) starts a random idle
// decoration near the camera's height every NestActorDelayTime seconds.
//
// What callers may rely on:
// - Init runs when the manager wakes: build its object inactive, fill the lists, activate it
//   before the decorations' first frame so their set-up finds EffectActors filled.
// - EffectActors outlives the scene; an entry whose actor died is replaced by a new one of
//   that name, a live one is kept (and the newcomer is logged and left out).
// - The loop draw takes values 0 to 8: LoopPercent 0 loops nothing, 9 or more loops one
//   animation of every enabled entry's object that allows it.
// - The draws come from the looks' random source, never from the game's, so the boards that
//   follow the map are the same whether or not it animates.
class AnimationManager : public Manager<AnimationManager> {
public:
    engine::Ref<engine::GameObject> StageManager;
    std::vector<engine::Ref<WorldObjectAnimation>> AnimationObjs;
    static std::map<std::string, engine::Ref<MyTweenerActor>>& EffectActors();
    std::vector<engine::Ref<MyTweenerActor>> EarlyEffectActors;
    float NestActorDelayTime = 0.5f;
    bool RandomLoop = false;
    int LoopPercent = 3;

    void Init();
    void OnPlay();
    std::vector<engine::Ref<WorldObjectAnimation>> FIndNearObject() const;
    bool IsObjectPool(int index) const;

    // The shared actor of that name for a decoration: a copy of its own under `owner` when it
    // loops, else the shared one itself. Empty when no actor has that name.
    static engine::Ref<MyTweenerActor> BorrowEffect(const std::string& name, bool ownCopy, engine::Transform& owner);

    // Half the height of the band around the camera in which decorations count as near.
    static constexpr float NearDistance = 1.3f;

protected:
    void OnCreate() override { Init(); }

private:
    engine::Routine RandomStartLoop();
};
