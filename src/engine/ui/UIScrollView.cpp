/*
 * Moves the content by drag, glide or spring. Update serves a held press first, then yields to an
 * enabled spring, and only then glides on the stored velocity. Drags, glides and jumps all pass
 * through MoveBy, which shifts the clip window against the content. Awake finds or adds the
 * spring; without one, SpringBack jumps to the bound instead.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Renderable.h"
#include "engine/ui/UISpringMover.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The layer the scroll view is drawn on: that of the nearest group that names one.
int LayerOf(const GameObject& object) {
    // The walk starts at the object itself and passes over groups whose layer is negative.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* g = t->gameObject().GetComponent<RenderGroup>(); g && g->groupLayer >= 0) return g->groupLayer;
    return kWorldLayer;
}
} // namespace

void UIScrollView::Awake() {
    UISpringMover* s = GetComponent<UISpringMover>();
    if (!s) {
        s = gameObject().AddComponent<UISpringMover>();
        // Must start disabled: an enabled spring pulls towards its target and makes Update drop
        // the velocity.
        s->SetEnabled(false);
    }
    spring_ = s;
}

UISpringMover* UIScrollView::spring() const { return spring_.Get(); }

float UIScrollView::position() const { return Along(transform().localPosition()); }

void UIScrollView::SetBounds(float minPosition, float maxPosition) {
    bounded_ = true;
    min_ = std::min(minPosition, maxPosition);
    max_ = std::max(minPosition, maxPosition);
}

float UIScrollView::Clamped(float p) const { return bounded_ ? std::clamp(p, min_, max_) : p; }

void UIScrollView::MoveTo(float p) { MoveBy(Axis(p - position()), true); }

void UIScrollView::MoveBy(Vec3 offset, bool stopMotion) {
    if (stopMotion) velocity_ = 0;
    const Vec3 d = Axis(Along(offset));
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + d);
    // The window stays put: its rectangle is in this object's own units.
    if (auto* group = GetComponent<RenderGroup>()) {
        // The offset is in the parent's units, the clip centre in this object's: moving 10 at
        // scale 2 shifts the centre by -5. A zero scale leaves the centre alone instead of
        // dividing by zero.
        const Vec3 s = t.localScale();
        group->clipCenter.x -= s.x != 0 ? d.x / s.x : 0;
        group->clipCenter.y -= s.y != 0 ? d.y / s.y : 0;
    }
}

float UIScrollView::PointerAlong() const {
    const Vec2 w = Input::PointerWorldPosition(LayerOf(gameObject()));
    // Measured in the parent's space, because this object moves during the drag and its own space
    // would slide under the pointer.
    const Transform* parent = transform().parent();
    const Vec3 local = parent ? parent->InverseTransformPoint({w.x, w.y, 0}) : Vec3{w.x, w.y, 0};
    return Along(local);
}

bool UIScrollView::PointerInsideWindow() const {
    const auto* group = GetComponent<RenderGroup>();
    if (!group || !group->clipping) return false;
    const Vec2 w = Input::PointerWorldPosition(LayerOf(gameObject()));
    const Vec3 local = transform().InverseTransformPoint({w.x, w.y, 0});
    return std::abs(local.x - group->clipCenter.x) <= group->clipSize.x * 0.5f &&
           std::abs(local.y - group->clipCenter.y) <= group->clipSize.y * 0.5f;
}

bool UIScrollView::PressIsOurs() const {
    // A pressed object decides alone, so one outside this hierarchy keeps the drag from starting
    // even when the pointer is inside the window.
    if (GameObject* pressed = Input::pressedObject()) return pressed->transform().IsChildOf(&transform());
    return PointerInsideWindow();
}

void UIScrollView::Update() {
    const float dt = Time::unscaledDeltaTime;
    UISpringMover* s = spring_.Get();
    if (Input::GetMouseButtonDown(0) && PressIsOurs()) {
        pressing_ = true;
        dragging_ = false;
        travelled_ = 0;
        velocity_ = 0;
        last_ = PointerAlong();
        if (s) s->SetEnabled(false);
    }
    if (pressing_) {
        if (!Input::GetMouseButton(0)) {
            Release();
        } else {
            const float now = PointerAlong();
            float d = now - last_;
            last_ = now;
            if (!dragging_) {
                // The sum is signed, so moving back cancels progress: 6 then -4 leaves 2. With
                // threshold 8, a sum of 11 starts the drag and moves the content by 3.
                travelled_ += d;
                d = 0;
                if (std::abs(travelled_) >= dragThreshold) {
                    dragging_ = true;
                    Input::TakePress();
                    // Only the way past the threshold moves the content.
                    d = travelled_ - std::copysign(dragThreshold, travelled_);
                    onDragStarted.Invoke();
                }
            }
            if (dragging_) {
                // Checking both ends also damps the step that crosses a bound, and damps it whole.
                if (Outside(position()) || Outside(position() + d)) d *= elasticity;
                MoveBy(Axis(d), false);
                // Averages the old speed with this frame's, so holding the pointer still halves
                // the velocity each frame before release.
                if (dt > 0) velocity_ = Lerp(velocity_, d / dt, 0.5f);
            }
            // While the button is held, neither spring, wheel nor glide may act. The release frame
            // skips this return, so the glide can start at once.
            return;
        }
    }
    if (s && s->enabled()) {
        velocity_ = 0;
        return;
    }
    if (const float wheel = Input::mouseScrollDelta(); wheel != 0 && PointerInsideWindow()) velocity_ -= wheel * wheelSpeed;
    if (velocity_ != 0) Glide(dt);
}

void UIScrollView::Release() {
    pressing_ = false;
    // A tap raises no drag events. The press already zeroed the velocity, so a glide it
    // interrupted ends without onStoppedMoving.
    if (!dragging_) return;
    dragging_ = false;
    onDragFinished.Invoke();
    if (Outside(position())) SpringBack();
}

void UIScrollView::Glide(float dt) {
    MoveBy(Axis(velocity_ * dt), false);
    // Exponential decay depends on elapsed time, not frame count: at dampening 6, half a second
    // leaves about 5% of the speed.
    velocity_ *= std::exp(-dampening * dt);
    if (Outside(position())) {
        SpringBack();
        return;
    }
    const float speed = std::abs(velocity_);
    // Cleared before the event, so on the last call a listener gets the remaining speed while
    // isMoving() is already false.
    if (speed < stopSpeed) velocity_ = 0;
    onMomentumMove.Invoke(speed);
    // A listener may have started the spring (a snap): the glide is over then.
    if (const UISpringMover* s = spring_.Get(); s && s->enabled()) {
        velocity_ = 0;
        return;
    }
    if (velocity_ == 0) onStoppedMoving.Invoke();
}

void UIScrollView::SpringBack() {
    velocity_ = 0;
    UISpringMover* s = spring_.Get();
    if (!s) {
        MoveTo(Clamped(position()));
        return;
    }
    // With bounds 0 to 100 and position 130, the offset is -30 and the goal lies on the bound.
    s->Begin(transform().localPosition() + Axis(Clamped(position()) - position()));
}

} // namespace engine
