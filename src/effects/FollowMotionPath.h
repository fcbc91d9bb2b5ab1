#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class MotionPath;
namespace engine {
class GameObject;
}

// Moves its object along a MotionPath at an even speed (world units a second; the sign is
// the direction), once or in an endless loop, facing along the path. Steps at a fixed rate.
//
// What callers may rely on:
// - Without a path it disables itself on its first frame.
// - A follower that does not loop is placed at the path's end on the step that passes it and
//   then disables itself; enabling it again goes on from where it stopped.
class FollowMotionPath : public engine::Component {
public:
    engine::Ref<MotionPath> motionPath;
    float startPosition = 0;
    float speed = 1;
    bool loop = false;
    float uv = 0;
    float frequency = 0;
    engine::Ref<engine::GameObject> StageItem; // not used

    void StageSetting() {}
    // One simulation step of `seconds`.
    void Step(float seconds);

    static constexpr float kFixedStep = 0.02f;

protected:
    void Start() override;
    void Update() override;

private:
    float carry_ = 0;
};
