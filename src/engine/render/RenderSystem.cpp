#include "engine/render/RenderSystem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlDrawContext.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
// The view when the scene has no camera: the world around the origin, ten units high.
constexpr float kFallbackOrthoSize = 5;
} // namespace

RenderSystem::~RenderSystem() {
    if (backend_) Screen::Reset();
}

void RenderSystem::SetBackend(RenderBackend* backend) {
    const bool had = backend_ != nullptr;
    backend_ = backend && backend->ok() ? backend : nullptr;
    if (backend_) Screen::SetSize(backend_->width(), backend_->height());
    else if (had) Screen::Reset();
}

void RenderSystem::OnRender() {
    if (backend_ && drawEveryFrame) DrawFrame();
}

const RenderSystem::GroupInfo& RenderSystem::InfoFor(const Transform* t) {
    if (auto it = infos_.find(t); it != infos_.end()) return it->second;
    // Climb to the nearest known ancestor, then fill in downwards.
    std::vector<const Transform*> chain;
    const Transform* cur = t;
    const GroupInfo* known = nullptr;
    static const GroupInfo kRoot;
    while (cur) {
        if (auto it = infos_.find(cur); it != infos_.end()) {
            known = &it->second;
            break;
        }
        chain.push_back(cur);
        cur = cur->parent();
    }
    GroupInfo info = known ? *known : kRoot;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform* node = *it;
        if (auto g = groups_.find(&node->gameObject()); g != groups_.end()) {
            const RenderGroup& group = *g->second;
            info.depth = group.depth;
            info.alpha *= group.groupAlpha;
            if (group.groupLayer >= 0) info.layer = group.groupLayer;
            if (group.clipping) {
                const Vec2 h{group.clipSize.x * 0.5f, group.clipSize.y * 0.5f};
                Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
                for (float sx : {-1.0f, 1.0f})
                    for (float sy : {-1.0f, 1.0f}) {
                        const Vec3 p = node->TransformPoint({group.clipCenter.x + sx * h.x, group.clipCenter.y + sy * h.y, 0});
                        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                    }
                if (info.clip) {
                    lo = {std::max(lo.x, info.clipMin.x), std::max(lo.y, info.clipMin.y)};
                    hi = {std::min(hi.x, info.clipMax.x), std::min(hi.y, info.clipMax.y)};
                    if (hi.x < lo.x) hi.x = lo.x;
                    if (hi.y < lo.y) hi.y = lo.y;
                }
                info.clip = true;
                info.clipMin = lo;
                info.clipMax = hi;
            }
        }
        infos_[node] = info;
    }
    return infos_[t];
}

void RenderSystem::Collect() {
    items_.clear();
    groups_.clear();
    infos_.clear();
    if (!Engine::HasCurrent()) return;
    const Scene* scene = &Engine::Current().scene();
    for (const RenderGroup* g : RenderGroup::All())
        if (g->isActiveAndEnabled() && &g->gameObject().scene() == scene) groups_.emplace(&g->gameObject(), g);
    for (Renderable* r : Renderable::All()) {
        if (!r->isActiveAndEnabled() || &r->gameObject().scene() != scene) continue;
        const Transform& t = r->transform();
        const GroupInfo& info = InfoFor(&t);
        if (info.alpha <= 0) continue;
        Item item;
        item.renderable = r;
        item.groupDepth = info.depth;
        item.sortingOrder = r->sortingOrder;
        item.z = t.position().z;
        item.serial = r->serial();
        item.layer = r->layer >= 0 ? r->layer : (info.layer >= 0 ? info.layer : kWorldLayer);
        item.alpha = info.alpha;
        item.clip = info.clip;
        item.clipMin = info.clipMin;
        item.clipMax = info.clipMax;
        items_.push_back(item);
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.groupDepth != b.groupDepth) return a.groupDepth < b.groupDepth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z; // far first: smaller z is nearer and drawn later
        return a.serial < b.serial;
    });
}

void RenderSystem::DrawWith(Camera* camera, int width, int height) {
    SdlDrawContext& ctx = backend_->context();
    SDL_Renderer* r = backend_->renderer();
    SDL_RenderSetClipRect(r, nullptr);
    if (camera) {
        if (camera->clearFlags == Camera::ClearFlags::SolidColor) {
            const Color c = camera->backgroundColor;
            auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
            SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
            SDL_RenderClear(r);
        }
        ctx.SetView(camera->transform().position(), camera->pixelsPerUnit(), width, height);
    } else {
        ctx.SetView({}, height / (2 * kFallbackOrthoSize), width, height);
    }
    for (const Item& item : items_) {
        if (camera && !camera->Sees(item.layer)) continue;
        ctx.SetItemState(item.alpha, item.clip, item.clipMin, item.clipMax);
        item.renderable->Draw(ctx);
        ++stats_.renderables;
    }
    ctx.ResetItemState();
    ++stats_.cameras;
}

void RenderSystem::DrawCameras(const std::vector<Camera*>& cameras, int width, int height, bool toTarget) {
    SDL_Renderer* r = backend_->renderer();
    SDL_RenderSetClipRect(r, nullptr);
    // Black under everything, unless the first camera paints its own background anyway.
    if (cameras.empty() || cameras.front()->clearFlags != Camera::ClearFlags::SolidColor ||
        cameras.front()->backgroundColor.a < 1) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    if (cameras.empty()) {
        DrawWith(nullptr, width, height);
        return;
    }
    for (Camera* cam : cameras) {
        if (toTarget) cam->SetTargetSize(width, height);
        DrawWith(cam, width, height);
        if (toTarget) cam->ClearTargetSize();
    }
}

void RenderSystem::DrawFrame() {
    if (!backend_) return;
    stats_ = {};
    SdlDrawContext& ctx = backend_->context();
    ctx.BeginFrame();
    backend_->BindScreen();
    Collect();
    DrawCameras(Camera::AllEnabled(), backend_->width(), backend_->height(), false);
    stats_.drawCalls = ctx.drawCount();
    items_.clear();
}

Image RenderSystem::DrawCameraToTarget(Camera& camera, SDL_Texture* target, int width, int height) {
    if (!backend_ || !target) return {};
    SDL_Renderer* r = backend_->renderer();
    if (SDL_SetRenderTarget(r, target) != 0) {
        LogError(std::string("RenderSystem: cannot draw into the texture: ") + SDL_GetError());
        backend_->BindScreen();
        return {};
    }
    SDL_RenderSetClipRect(r, nullptr);
    // A camera that keeps what is behind it starts a texture from transparent.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    Collect();
    camera.SetTargetSize(width, height);
    DrawWith(&camera, width, height);
    camera.ClearTargetSize();
    items_.clear();
    Image img = backend_->ReadTarget(width, height);
    backend_->BindScreen();
    return img;
}

Image RenderSystem::DrawSceneToTarget(SDL_Texture* target, int width, int height) {
    if (!backend_ || !target) return {};
    SDL_Renderer* r = backend_->renderer();
    if (SDL_SetRenderTarget(r, target) != 0) {
        LogError(std::string("RenderSystem: cannot draw into the texture: ") + SDL_GetError());
        backend_->BindScreen();
        return {};
    }
    Collect();
    DrawCameras(Camera::AllEnabled(), width, height, true);
    items_.clear();
    Image img = backend_->ReadTarget(width, height);
    backend_->BindScreen();
    return img;
}

Image RenderSystem::ReadScreen() {
    if (!backend_) return {};
    return backend_->ReadScreen();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    if (!backend_) {
        LogError("RenderSystem: no screen to capture for " + path.string());
        return false;
    }
    return backend_->Screenshot(path);
}

} // namespace engine
