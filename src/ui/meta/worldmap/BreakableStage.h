#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class GameObject;
class Transform;
class UISprite;
} // namespace engine

// The breaking-board effect of a stage cell: the cracked board shows for PreDelay seconds,
// breaks into pieces, tells its owner once and goes after BrokenDelay seconds. Run again
// only after Init ("BreakableStage is not clean." otherwise).
class BreakableStage : public engine::Component {
public:
    float PreDelay = 0.4f;
    float BrokenDelay = 0.6f;
    engine::Ref<engine::UISprite> StageImage;
    engine::Ref<engine::GameObject> BreakBoard;
    engine::Ref<engine::GameObject> Pieces; // stands in for the two particle bursts
    bool isDirty = false;
    engine::Event<> OnComplete;

    static BreakableStage* Build(engine::GameObject& go);
    void Init(engine::Transform* background);
    void Run(std::function<void()> onComplete);

protected:
    void OnDisable() override;

private:
    engine::Routine Play();
    void Complete();
};
