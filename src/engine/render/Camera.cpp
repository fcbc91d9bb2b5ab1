/*
 * Maps points between world, screen pixels and viewport for orthographic cameras, and keeps the
 * list from which the drawing order and the main camera are picked. Constructors and destructors
 * maintain that shared list, whose order carries no meaning once a camera has been removed.
 * AllEnabled therefore filters and sorts a fresh copy, and main searches that copy. The
 * conversions all rest on pixelsPerUnit and the pixel size, so a target size set on the camera
 * changes their results.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
// Never freed, so a camera destroyed during static destruction still finds the list.
std::vector<Camera*>& Registry() {
    static auto* all = new std::vector<Camera*>();
    return *all;
}
uint64_t g_nextSerial = 0;
} // namespace

Camera::Camera() : serial_(g_nextSerial++), index_(Registry().size()) { Registry().push_back(this); }

Camera::~Camera() {
    auto& all = Registry();
    // Constant-time removal: the last camera takes the freed slot and its index_ must follow. When
    // this is the last one, both writes change nothing.
    Camera* last = all.back();
    all[index_] = last;
    last->index_ = index_;
    all.pop_back();
}

const std::vector<Camera*>& Camera::All() { return Registry(); }

void Camera::SetUI(bool ui) {
    ui_ = ui;
    if (ui) {
        cullingMask = 1u << kUILayer;
        clearFlags = ClearFlags::Nothing;
        orthographicSize = 1;
        // A positive depth set beforehand is kept.
        if (depth <= 0) depth = 10;
    } else {
        cullingMask = ~0u & ~(1u << kUILayer);
        clearFlags = ClearFlags::SolidColor;
    }
}

void Camera::SetTargetSize(int width, int height) {
    targetW_ = width;
    targetH_ = height;
}

int Camera::pixelWidth() const { return targetW_ > 0 ? targetW_ : Screen::width(); }
int Camera::pixelHeight() const { return targetH_ > 0 ? targetH_ : Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
float Camera::pixelsPerUnit() const {
    // The floor keeps the division finite for a zero or negative size. A height of 600 at size 5
    // gives 60 pixels per unit.
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(pixelHeight()) / (2 * size);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 c = transform().position();
    const float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + pixelWidth() * 0.5f, (world.y - c.y) * ppu + pixelHeight() * 0.5f, world.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 c = transform().position();
    const float ppu = pixelsPerUnit();
    return {c.x + (screen.x - pixelWidth() * 0.5f) / ppu, c.y + (screen.y - pixelHeight() * 0.5f) / ppu, c.z + screen.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }

Vec3 Camera::Convert(const Camera& from, const Camera& to, Vec3 world) {
    Vec3 screen = from.WorldToScreenPoint(world);
    Vec3 out = to.ScreenToWorldPoint({screen.x, screen.y, 0});
    out.z = world.z;
    return out;
}

std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> out;
    Scene* scene = Engine::HasCurrent() ? &Engine::Current().scene() : nullptr;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && (!scene || &c->gameObject().scene() == scene)) out.push_back(c);
    // Serials break ties in depth by creation order, since neither std::sort nor the list keeps
    // it.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->serial_ < b->serial_;
    });
    return out;
}

Camera* Camera::main() {
    const auto cams = AllEnabled();
    // The tag wins over depth, and even an interface camera may match here.
    for (Camera* c : cams)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    for (Camera* c : cams)
        if (!c->isUI()) return c;
    return nullptr;
}

} // namespace engine
