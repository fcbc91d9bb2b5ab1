/*
 * Recycles a few row objects over a long list: each frame it finds the row position at the middle
 * of the scroll window, picks the run of positions to cover, and moves only the objects whose
 * position changed. The first LateUpdate that finds children sorts and places them; later ones
 * just wrap. Rows are held as Ref, so a destroyed object keeps its slot and the numbering of the
 * others.
 */
#include "engine/ui/UIWrapContent.h"

#include "engine/GameObject.h"
#include "engine/render/RenderGroup.h"
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UIWrapContent::SortBasedOnScrollMovement() {
    std::vector<Transform*> children;
    for (Transform* c : transform().children())
        if (c->gameObject().activeSelf() && !c->gameObject().IsDestroyed()) children.push_back(c);
    // Along the list: top first (largest y) or left first (smallest x); ties keep child order.
    std::stable_sort(children.begin(), children.end(), [this](const Transform* a, const Transform* b) {
        return vertical ? a->localPosition().y > b->localPosition().y : a->localPosition().x < b->localPosition().x;
    });
    rows_.clear();
    for (Transform* c : children) rows_.push_back({Ref<GameObject>(&c->gameObject()), -1});
    sorted_ = true;
    for (size_t i = 0; i < rows_.size(); ++i) Place(rows_[i], static_cast<int>(i));
    // Raised in a second pass, so a handler sees every row already placed.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (GameObject* o = rows_[i].object.Get())
            onInitializeItem.Invoke(o, static_cast<int>(i), vertical ? -static_cast<int>(i) : static_cast<int>(i));
    WrapContent();
}

// Centres n positions on the middle: n = 7, middle = 10 gives 7..13. With vertical bounds -74..0,
// lo is 0 and hi is 74, so first stays within 0..68. The lower bound is applied last and wins when
// the range is shorter than n.
int UIWrapContent::FirstShown(float middle) const {
    const int n = static_cast<int>(rows_.size());
    int first = static_cast<int>(std::lround(middle - (n - 1) * 0.5f));
    if (minIndex != maxIndex) {
        const int lo = vertical ? -maxIndex : minIndex;
        const int hi = vertical ? -minIndex : maxIndex;
        first = std::max(std::min(first, hi - n + 1), lo);
    }
    return first;
}

float UIWrapContent::WindowMiddle() const {
    Vec3 world = transform().parent() ? transform().parent()->position() : Vec3{};
    if (const auto* scroll = gameObject().GetComponentInParent<UIScrollView>()) {
        const auto* group = scroll->GetComponent<RenderGroup>();
        const Vec2 c = group ? group->clipCenter : Vec2{};
        world = scroll->transform().TransformPoint({c.x, c.y, 0});
    }
    // Converting into the list root's space accounts for the scrolling, since the root moves
    // relative to the window.
    const Vec3 local = transform().InverseTransformPoint(world);
    return (vertical ? -local.y : local.x) / itemSize;
}

void UIWrapContent::Place(Row& row, int position) {
    row.position = position;
    GameObject* o = row.object.Get();
    if (!o) return;
    Vec3 p = o->transform().localPosition();
    if (vertical) p.y = -position * itemSize;
    else p.x = position * itemSize;
    o->transform().SetLocalPosition(p);
}

void UIWrapContent::WrapContent() {
    if (rows_.empty() || itemSize <= 0) return;
    const int n = static_cast<int>(rows_.size());
    const int first = FirstShown(WindowMiddle());
    std::vector<int> moved; // object numbers, in the order of their new positions
    for (int i = 0; i < n; ++i) {
        // The second "+ n) % n" keeps the remainder non-negative: n = 7, first = 9, i = 0 gives
        // -2, then 5, so position 14.
        const int want = first + (((i - first) % n) + n) % n;
        if (rows_[static_cast<size_t>(i)].position == want) continue;
        Place(rows_[static_cast<size_t>(i)], want);
        moved.push_back(i);
    }
    std::sort(moved.begin(), moved.end(), [this](int a, int b) {
        return rows_[static_cast<size_t>(a)].position < rows_[static_cast<size_t>(b)].position;
    });
    for (int i : moved) {
        const Row& r = rows_[static_cast<size_t>(i)];
        if (GameObject* o = r.object.Get()) onInitializeItem.Invoke(o, i, vertical ? -r.position : r.position);
    }
}

int UIWrapContent::PositionOf(const GameObject* row) const {
    for (const Row& r : rows_)
        if (r.object.Get() == row && row) return r.position;
    return -1;
}

std::vector<GameObject*> UIWrapContent::rows() const {
    std::vector<GameObject*> out;
    for (const Row& r : rows_) out.push_back(r.object.Get());
    return out;
}

void UIWrapContent::LateUpdate() {
    // Without children sorted_ stays false and the next frame tries again.
    if (!sorted_) {
        if (transform().childCount() > 0) SortBasedOnScrollMovement();
        return;
    }
    WrapContent();
}

} // namespace engine
