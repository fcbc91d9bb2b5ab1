/*
 * Answers which colliders lie under a point, topmost first, and turns overlaps between colliders
 * into enter, stay and exit calls. Colliders list themselves in live_, kept sorted by serial.
 * Point queries copy that list, build a DrawKey for each hit and sort by it. The frame pass
 * OnInput tests pairs with Overlap, compares the result with the contacts kept from the pass
 * before, and hands each difference to Raise. liveTriggers_ lets that pass stop early, so it has
 * to match the trigger flags of the listed colliders.
 */
#include "engine/input/Physics2D.h"

#include "engine/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/input/TriggerHandler.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Renderable.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
using Shape = Collider2D::WorldShape;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// Where a collider's object stands in the drawing order, as the render system sorts it:
// the nearest render group's depth, then the highest sortingOrder of its own renderables,
// then the smaller z. Also its layer, and whether `world` lies inside every clipping group.
struct DrawKey {
    int groupDepth = 0;
    int sortingOrder = 0;
    float z = 0;
    int layer = kWorldLayer;
    bool clipped = false;
};

// Walks from the object up to the root. Depth comes from the nearest enabled group and the layer
// from the nearest one with a layer of 0 or more, but each clipping group on the way is tested, so
// an outer window can still hide the point.
DrawKey KeyOf(const GameObject& o, Vec2 world) {
    DrawKey key;
    bool haveDepth = false;
    int groupLayer = -1;
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const RenderGroup* g = t->gameObject().GetComponent<RenderGroup>();
        if (!g || !g->enabled()) continue;
        if (!haveDepth) {
            key.groupDepth = g->depth;
            haveDepth = true;
        }
        if (groupLayer < 0 && g->groupLayer >= 0) groupLayer = g->groupLayer;
        if (g->clipping) {
            // A scrolled list hides what lies outside its window, and what is hidden is not touched.
            const Vec3 local = t->InverseTransformPoint({world.x, world.y, t->position().z});
            // The test runs in the group's local space, so the window turns and scales with it.
            // With centre 1 and size 4 it spans -1 to 3, edges included.
            if (std::fabs(local.x - g->clipCenter.x) > g->clipSize.x * 0.5f ||
                std::fabs(local.y - g->clipCenter.y) > g->clipSize.y * 0.5f)
                key.clipped = true;
        }
    }
    int ownLayer = -1;
    bool haveRenderable = false;
    for (Renderable* r : o.GetComponents<Renderable>()) {
        if (!r->enabled()) continue;
        // The first enabled renderable is taken whatever its order, so a lone order of -5 beats
        // the default 0. On equal orders the earlier one keeps its layer.
        if (!haveRenderable || r->sortingOrder > key.sortingOrder) {
            key.sortingOrder = r->sortingOrder;
            ownLayer = r->layer;
        }
        haveRenderable = true;
    }
    key.layer = ownLayer >= 0 ? ownLayer : (groupLayer >= 0 ? groupLayer : kWorldLayer);
    key.z = o.transform().position().z;
    return key;
}

// Returns a copy, empty when there is no current engine or no physics system.
std::vector<Collider2D*> LiveColliders() {
    if (!Engine::HasCurrent()) return {};
    Physics2D* physics = Engine::Current().FindSystem<Physics2D>();
    return physics ? physics->live() : std::vector<Collider2D*>{};
}

// Half the width of a box's shadow on an axis.
float Extent(const Shape& s, Vec2 axis) { return std::fabs(Dot(s.halfX, axis)) + std::fabs(Dot(s.halfY, axis)); }

// Separating axis test: the boxes are apart if their shadows leave a gap on the normal of some
// edge. The axes need no unit length because both sides of the comparison scale alike. Boxes that
// just touch count as overlapping.
bool BoxBox(const Shape& a, const Shape& b) {
    const Vec2 d = b.center - a.center;
    for (Vec2 axis : {Perp(a.halfX), Perp(a.halfY), Perp(b.halfX), Perp(b.halfY)}) {
        // A box with no width or height gives a zero axis, on which nothing can be separated.
        if (axis.x == 0 && axis.y == 0) continue;
        if (std::fabs(Dot(d, axis)) > Extent(a, axis) + Extent(b, axis)) return false;
    }
    return true;
}

float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len = Dot(ab, ab);
    // Clamping keeps the nearest point on the segment. For p (3,1), a (0,0), b (2,0), t is 6/4,
    // cut to 1, so the squared distance is 2. A segment of no length uses a.
    const float t = len > 0 ? std::clamp(Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    const Vec2 q = a + ab * t;
    return Dot(p - q, p - q);
}

bool BoxCircle(const Shape& box, const Shape& circle) {
    // Inside the box: the centre's coordinates in the box's own half-edge basis are within 1.
    const float det = box.halfX.x * box.halfY.y - box.halfX.y * box.halfY.x;
    const Vec2 d = circle.center - box.center;
    // A flat box has no inside and would divide by zero, so only its edges are tested. With half
    // edges (2,0) and (0,1) and d (1,0.5), det is 2 and u and v are both 0.5: inside.
    if (det != 0) {
        const float u = (d.x * box.halfY.y - d.y * box.halfY.x) / det;
        const float v = (box.halfX.x * d.y - box.halfX.y * d.x) / det;
        if (std::fabs(u) <= 1 && std::fabs(v) <= 1) return true;
    }
    const Vec2 c = box.center;
    const Vec2 corners[4] = {c + box.halfX + box.halfY, c - box.halfX + box.halfY, c - box.halfX - box.halfY,
                             c + box.halfX - box.halfY};
    const float r2 = circle.radius * circle.radius;
    for (int i = 0; i < 4; ++i)
        if (SegmentDistanceSq(circle.center, corners[i], corners[(i + 1) % 4]) <= r2) return true;
    return false;
}

// Handlers are collected before the first call, since a callback may change the component list.
// Each is looked up again through its Ref just before its turn, so one destroyed or disabled by an
// earlier handler is skipped.
void Raise(Collider2D& self, Collider2D& other, void (TriggerHandler::*fn)(Collider2D&)) {
    if (self.IsDestroyed() || !self.gameObject().activeInHierarchy()) return;
    std::vector<std::pair<Ref<Component>, TriggerHandler*>> targets;
    for (const auto& c : self.gameObject().components())
        if (auto* h = dynamic_cast<TriggerHandler*>(c.get())) targets.emplace_back(Ref<Component>(c), h);
    const auto keepOther = other.SharedFromThis(); // a handler may destroy it meanwhile
    for (auto& [ref, handler] : targets) {
        Component* comp = ref.Get();
        if (!comp || !comp->isActiveAndEnabled()) continue;
        (handler->*fn)(other);
    }
}

// A disabled handler still counts here; Raise checks the enabled state at the moment of the call.
bool Wants(const Collider2D& c) {
    for (const auto& comp : c.gameObject().components())
        if (!comp->IsDestroyed() && dynamic_cast<TriggerHandler*>(comp.get())) return true;
    return false;
}
} // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world, uint32_t layerMask) {
    struct Hit {
        Collider2D* c;
        DrawKey key;
        size_t index;
    };
    std::vector<Hit> hits;
    const auto all = LiveColliders();
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i]->OverlapPoint(world)) continue;
        const DrawKey key = KeyOf(all[i]->gameObject(), world);
        // The range check comes before the shift, which is undefined for a negative count or one
        // of 32 and more. Layer 5 passes a mask of 0x20.
        if (key.clipped || key.layer < 0 || key.layer >= 32 || !((layerMask >> key.layer) & 1u)) continue;
        hits.push_back({all[i], key, i});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.key.groupDepth != b.key.groupDepth) return a.key.groupDepth > b.key.groupDepth;
        if (a.key.sortingOrder != b.key.sortingOrder) return a.key.sortingOrder > b.key.sortingOrder;
        if (a.key.z != b.key.z) return a.key.z < b.key.z;
        // The list is ordered by serial, so on a full tie the higher index, the collider made
        // later, comes first.
        return a.index > b.index;
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(h.c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world, uint32_t layerMask) {
    const auto hits = OverlapPointAll(world, layerMask);
    return hits.empty() ? nullptr : hits.front();
}

bool Physics2D::Overlap(const Collider2D& a, const Collider2D& b) {
    const Shape sa = a.Shape(), sb = b.Shape();
    if (sa.circle && sb.circle) {
        const Vec2 d = sb.center - sa.center;
        const float r = sa.radius + sb.radius;
        // Squared lengths avoid a root: radii 1 and 2 touch at distance 3, as 9 <= 9.
        return Dot(d, d) <= r * r;
    }
    if (sa.circle) return BoxCircle(sb, sa);
    if (sb.circle) return BoxCircle(sa, sb);
    return BoxBox(sa, sb);
}

namespace {
// Binary search for the collider's place by serial. The result may be the end or another collider,
// so callers compare before using it.
auto ListedAt(std::vector<Collider2D*>& live, const Collider2D* collider) {
    return std::lower_bound(live.begin(), live.end(), collider,
                            [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
}
} // namespace

void Physics2D::Register(Collider2D* collider) {
    auto it = ListedAt(live_, collider);
    if (it != live_.end() && *it == collider) return;
    live_.insert(it, collider);
    // Counts the flag as it is now. While the collider is listed, each flip must go through
    // TriggerChanged, or Unregister will take away the wrong amount.
    if (collider->isTrigger()) ++liveTriggers_;
}

void Physics2D::Unregister(Collider2D* collider) {
    auto it = ListedAt(live_, collider);
    if (it == live_.end() || *it != collider) return;
    live_.erase(it);
    if (collider->isTrigger()) --liveTriggers_;
}

// Call it after the flag has changed, and once for each change, because it reads the new value to
// choose between +1 and -1.
void Physics2D::TriggerChanged(Collider2D* collider) {
    auto it = ListedAt(live_, collider);
    if (it != live_.end() && *it == collider) liveTriggers_ += collider->isTrigger() ? 1 : -1;
}

void Physics2D::OnInput() {
    if (contacts_.empty() && liveTriggers_ == 0) return; // no trigger anywhere: no contact can begin or end
    const auto all = live_;
    std::vector<bool> wants(all.size());
    bool any = false;
    for (size_t i = 0; i < all.size(); ++i) any |= (wants[i] = Wants(*all[i]));

    std::vector<Contact> now;
    if (any) {
        for (size_t i = 0; i < all.size(); ++i) {
            if (!wants[i]) continue;
            for (size_t j = 0; j < all.size(); ++j) {
                // With handlers on 0 and 2 of three colliders, the tested pairs are 0-1, 0-2 and
                // 2-1; 2-0 is skipped as already done.
                if (j == i || (wants[j] && j < i)) continue; // each pair once
                Collider2D& a = *all[i];
                Collider2D& b = *all[j];
                if (&a.gameObject() == &b.gameObject() || !(a.isTrigger() || b.isTrigger())) continue;
                if (Overlap(a, b)) now.push_back({Ref<Collider2D>(&a), Ref<Collider2D>(&b)});
            }
        }
    }

    // Order is ignored, because a pair can be stored the other way round once a different side has
    // the handler.
    auto same = [](const Contact& x, const Contact& y) {
        return (x.a.Get() == y.a.Get() && x.b.Get() == y.b.Get()) || (x.a.Get() == y.b.Get() && x.b.Get() == y.a.Get());
    };
    const auto before = std::move(contacts_);
    // Stored before any callback runs, so a scene cleared by a handler empties the new list while
    // the loops below go on over their own copies.
    contacts_ = now;

    for (const auto& old : before) {
        const bool still = std::any_of(now.begin(), now.end(), [&](const Contact& c) { return same(c, old); });
        if (still) continue;
        // A side that was destroyed or switched off hears nothing; the other still hears it leave.
        const auto a = old.a.weak().lock();
        const auto b = old.b.weak().lock();
        if (!a || !b) continue;
        Raise(*a, *b, &TriggerHandler::OnTriggerExit2D);
        Raise(*b, *a, &TriggerHandler::OnTriggerExit2D);
    }
    // Runs after all exits. Both sides are read again before each call, since an earlier handler
    // may have destroyed one.
    for (const auto& c : now) {
        const bool existed = std::any_of(before.begin(), before.end(), [&](const Contact& o) { return same(c, o); });
        auto fn = existed ? &TriggerHandler::OnTriggerStay2D : &TriggerHandler::OnTriggerEnter2D;
        if (Collider2D* a = c.a.Get(); a && c.b) Raise(*a, *c.b.Get(), fn);
        if (Collider2D* b = c.b.Get(); b && c.a) Raise(*b, *c.a.Get(), fn);
    }
}

} // namespace engine

