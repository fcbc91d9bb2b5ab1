#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class UIGrid;
}

// Spreads the active children of a horizontal grid over MaxSize.x: each cell is one child's
// width plus padding, plus an equal share of the width left over (never less than that).
// A change in the number of active children re-spreads them on the next frame.
class GridResizer : public engine::Component {
public:
    engine::Vec2 MaxSize;
    engine::Vec2 ObjectSize;
    float Padding = 0;
    engine::UIGrid* target = nullptr;
    std::vector<engine::Ref<engine::GameObject>> Childs;
    int activeChildCount = 0;

protected:
    void OnEnable() override;
    void Update() override;

private:
    int CountActive() const;
};
