#include "engine/ui/UISpringMover.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UIScrollView.h"

#include <cmath>

namespace engine {

void UISpringMover::Update() {
    Transform& t = transform();
    const Vec3 from = t.localPosition();
    UIScrollView* scroll = GetComponent<UIScrollView>();
    // A scroll view only moves along its axis: the rest of the target does not count.
    const Vec3 goal = scroll ? scroll->OnAxis(from, target) : target;
    Vec3 to = goal + (from - goal) * std::exp(-strength * Time::unscaledDeltaTime);
    const bool done = Vec3::Distance(to, goal) < finishDistance;
    if (done) to = goal;
    if (scroll) scroll->MoveBy(to - from, false);
    else t.SetLocalPosition(to);
    if (done) {
        SetEnabled(false);
        onFinished.Invoke();
    }
}

} // namespace engine
