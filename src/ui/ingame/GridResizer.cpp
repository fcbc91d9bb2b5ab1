/*
 * Fits a grid's cell width to the number of active children, polling that number every frame and
 * laying the grid out again when it changes.
 */
#include "ui/ingame/GridResizer.h"

#include "engine/ui/UIGrid.h"

#include <algorithm>

void GridResizer::OnEnable() {
    if (!target) target = GetComponent<engine::UIGrid>();
    if (!target) return;
    activeChildCount = 0;
    for (engine::Transform* child : transform().children()) {
        Childs.emplace_back(&child->gameObject());
        if (child->gameObject().activeSelf()) ++activeChildCount;
    }
    if (target->arrangement == engine::UIGrid::Arrangement::Horizontal) {
        const float a = ObjectSize.x + Padding;
        const int n = activeChildCount;
        // With no child shown there is nothing to spread: the cells keep one child's width.
        const float spare = n > 0 ? std::max(0.0f, (MaxSize.x - (Padding + a * n)) / n) : 0.0f;
        // With MaxSize.x 500, ObjectSize.x 100, Padding 10 and three active children, a is 110,
        // the spare is (500 - 340) / 3 = 53.3 and the cell 163.3.
        target->cellWidth = a + spare;
    }
    target->Reposition();
}

int GridResizer::CountActive() const {
    int n = 0;
    for (const auto& c : Childs)
        if (c && c->activeSelf()) ++n;
    return n;
}

void GridResizer::Update() {
    if (CountActive() == activeChildCount) return;
    // OnEnable appends to the list, so old entries must go first or children would be counted
    // twice.
    Childs.clear();
    OnEnable();
}
