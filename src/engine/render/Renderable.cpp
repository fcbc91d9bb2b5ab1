#include "engine/render/Renderable.h"

#include "engine/Transform.h"

#include <cmath>

namespace engine {
namespace {
std::vector<Renderable*>& Registry() {
    // Never destroyed, so components that die during exit still find it.
    static auto* all = new std::vector<Renderable*>();
    return *all;
}
uint64_t g_nextSerial = 0;
} // namespace

Renderable::Renderable() : serial_(g_nextSerial++), index_(Registry().size()) { Registry().push_back(this); }

Renderable::~Renderable() {
    // Swap-remove keeps unregistering constant-time; the render system sorts anyway.
    auto& all = Registry();
    Renderable* last = all.back();
    all[index_] = last;
    last->index_ = index_;
    all.pop_back();
}

const std::vector<Renderable*>& Renderable::All() { return Registry(); }

Vec2 Renderable::DrawScale(const Transform& transform) {
    Vec2 s{1, 1};
    for (const Transform* t = &transform; t; t = t->parent()) {
        const Vec3 ls = t->localScale();
        const Vec3 e = t->localEulerAngles();
        const float cx = e.x == 0 ? 1.0f : std::cos(e.x * Deg2Rad);
        const float cy = e.y == 0 ? 1.0f : std::cos(e.y * Deg2Rad);
        s.x *= ls.x * cy;
        s.y *= ls.y * cx;
    }
    return s;
}

} // namespace engine
