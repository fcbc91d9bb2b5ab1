#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class GameObject;
class UISprite;
} // namespace engine

// A group of clouds drifting once across the map, 700 units at 0.2 a frame, left or right
// as drawn when the group is first shown; two or three of its three clouds show.
class Cloud : public engine::Component {
public:
    std::vector<engine::Ref<engine::UISprite>> cloudlist;
    int dir = 0;
    engine::Vec3 startpos;
    float nowpos = 0;
    float despos = 0;
    float movegab = 0.2f;

    static Cloud* Build(engine::GameObject& group);
    // Which clouds show, where the group starts and which way it drifts.
    void Place();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Drift();
    engine::RoutineHandle drift_;
    bool placed_ = false;
};
