/*
 * Turns the scene into frames: it collects the active renderables with the depth, alpha, layer and
 * clip their groups give them, sorts them, and lets each camera draw those it sees. The same Draw
 * calls can first run against a hasher, which tells whether the whole frame or its leading items
 * match the last one, so that drawing is skipped or begins from a kept picture. Collect must come
 * before Shown and DrawWith, and the items and pointers to them hold only for the pass that made
 * them. A renderable's Draw may thus run several times in a frame.
 */
#include "engine/render/RenderSystem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlDrawContext.h"
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
// The view when the scene has no camera: the world around the origin, ten units high.
constexpr float kFallbackOrthoSize = 5;
// Starts true, so that the first frame is drawn whatever its signature is.
bool g_redrawRequested = true;

// Draws nothing: folds every call and its arguments into a hash (FNV-1a), to tell whether
// a frame would look like the last one.
class DrawHasher : public DrawContext {
public:
    explicit DrawHasher(float ppu) : ppu_(ppu) {}
    uint64_t hash = 1469598103934665603ull;

    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) hash = (hash ^ b[i]) * 1099511628211ull;
    }
    // Hashed by its bits, so 0 and -0 count as different; that costs a redraw but hides no change.
    void F(float v) { Bytes(&v, sizeof v); }
    void I(int v) { Bytes(&v, sizeof v); }
    void S(const std::string& s) {
        // The length goes in first, so that "ab" followed by "c" does not hash like "a" followed
        // by "bc".
        I(static_cast<int>(s.size()));
        Bytes(s.data(), s.size());
    }
    // A sprite by name and by the pixels it stands for now (a sheet painted again).
    void Sprite(const std::string& name) {
        S(name);
        auto& lib = SpriteLibrary::Instance();
        const SpriteLibrary::Sprite* sprite = lib.Find(name);
        I(sprite ? sprite->sheet : -1);
        I(sprite ? lib.SheetVersion(sprite->sheet) : -1);
    }
    void V(Vec2 v) { F(v.x), F(v.y); }
    void V(Vec3 v) { F(v.x), F(v.y), F(v.z); }
    void C(Color c) { F(c.r), F(c.g), F(c.b), F(c.a); }

    void DrawSprite(const std::string& sprite, Vec3 position, Vec2 scale, float rotationZ, Color color) override {
        // Each kind of call starts with its own number, so that two different calls with the same
        // arguments do not hash alike.
        I(1), Sprite(sprite), V(position), V(scale), F(rotationZ), C(color);
    }
    void DrawRect(Vec3 position, Vec2 size, float rotationZ, Color color) override {
        I(2), V(position), V(size), F(rotationZ), C(color);
    }
    void DrawLine(Vec3 from, Vec3 to, float width, Color color) override { I(3), V(from), V(to), F(width), C(color); }
    void DrawText(const std::string& text, Vec3 position, float size, Color color, Color outline,
                  bool hasOutline) override {
        I(4), S(text), V(position), F(size), C(color), C(outline), I(hasOutline);
    }
    void DrawSpriteQuad(const SpriteQuad& q) override {
        I(5), Sprite(q.sprite), V(q.position), V(q.size), V(q.scale), V(q.pivot), F(q.rotationZ), C(q.color);
        I(q.flipX), I(q.flipY), I(static_cast<int>(q.fillMethod)), F(q.fillAmount), I(q.fillInvert), V(q.sliceScale);
        I(static_cast<int>(q.blend));
    }
    void DrawTextBlock(const TextBlock& t) override {
        I(6), S(t.text), S(t.font), V(t.position), F(t.size), F(t.rotationZ), C(t.color), C(t.outline);
        F(t.outlineWidth), I(static_cast<int>(t.alignment)), F(t.maxWidth);
    }
    void DrawMesh(const std::string& sprite, const MeshVertex* vertices, int vertexCount, const int* indices,
                  int indexCount) override {
        I(7), Sprite(sprite), I(vertexCount), I(indexCount);
        // Field by field rather than as raw structs, so that padding bytes, if there are any,
        // cannot change the hash.
        for (int i = 0; i < vertexCount && vertices; ++i) V(vertices[i].position), C(vertices[i].color), V(vertices[i].uv);
        if (indices) Bytes(indices, sizeof(int) * static_cast<size_t>(std::max(indexCount, 0)));
    }
    // A text still to be rendered ahead makes its item differ from the last frame, so that
    // it is drawn (and renders it) rather than put back.
    bool PrepareText(const TextBlock& t) override {
        // The counter goes up on each call and never repeats in practice, so even the same text
        // asked for twice gives a new hash.
        static uint64_t asked = 0;
        I(8), S(t.text), Bytes(&++asked, sizeof asked);
        return false;
    }
    // Returning false also keeps a label from marking its sizes as rendered, so it asks again when
    // it is really drawn.
    bool PrepareTextSizes(const TextBlock& t, float, float) override { return PrepareText(t); }
    float pixelsPerUnit() const override { return ppu_; }

private:
    float ppu_;
};
} // namespace

void RenderSystem::RequestRedraw() { g_redrawRequested = true; }

RenderSystem::~RenderSystem() {
    if (backend_) Screen::Reset();
}

void RenderSystem::SetBackend(RenderBackend* backend) {
    // The kept picture and the hashes describe the previous backend's screen, so they are
    // forgotten before the new one is taken.
    keptItems_ = 0;
    lastLeadHashes_.clear();
    const bool had = backend_ != nullptr;
    // A backend that could not be made is treated as none, which lets the other methods test just
    // the pointer.
    backend_ = backend && backend->ok() ? backend : nullptr;
    if (backend_) Screen::SetSize(backend_->width(), backend_->height());
    else if (had) Screen::Reset();
}

void RenderSystem::OnRender() {
    drewLastFrame_ = false;
    if (!backend_ || !drawEveryFrame) return;
    if (drawOnlyOnChange) {
        const uint64_t sig = Signature(Camera::AllEnabled());
        // An equal signature means the same calls with the same arguments, so the screen may stay
        // as it is unless a redraw was asked for.
        if (sig == lastSignature_ && !g_redrawRequested) {
            // The items were gathered for the signature alone; dropping them with the flag makes
            // the next frame collect afresh.
            collected_ = false;
            items_.clear();
            return;
        }
        lastSignature_ = sig;
    }
    DrawFrame();
}

// Leaves items_ filled and collected_ set, so that a DrawFrame following in the same frame does
// not collect a second time.
uint64_t RenderSystem::Signature(const std::vector<Camera*>& cameras) {
    Collect();
    collected_ = true;
    DrawHasher h(100);
    h.I(backend_->width()), h.I(backend_->height());
    auto items = [&](const Camera* camera) {
        for (const Item& item : items_) {
            // Items this camera does not see are left out, so a change on a layer no camera shows
            // causes no redraw.
            if (camera && !camera->Sees(item.layer)) continue;
            h.F(item.alpha), h.I(item.clip);
            if (item.clip) h.V(item.clipMin), h.V(item.clipMax);
            item.renderable->Draw(h);
        }
    };
    if (cameras.empty()) items(nullptr);
    for (const Camera* cam : cameras) {
        h.V(cam->transform().position()), h.F(cam->pixelsPerUnit()), h.C(cam->backgroundColor);
        h.I(static_cast<int>(cam->clearFlags)), h.I(static_cast<int>(cam->cullingMask));
        items(cam);
    }
    return h.hash;
}

// Empties the table without touching its slots: an entry counts only while its stamp equals the
// current one. When the stamp wraps round to 0, old entries could match again, so all are reset to
// 0 and counting restarts at 1.
void RenderSystem::PointerTable::Clear() {
    count = 0;
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0u);
        stamp = 1;
    }
}

namespace {
size_t Slot(const void* key, size_t mask) {
    // The lowest three bits say little about an aligned address and are shifted out; the
    // multiplication spreads the rest. The mask works as a modulus only because the table's size
    // is a power of two.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) >> 3) * 0x9E3779B97F4A7C15ull >> 20) & mask;
}
} // namespace

int RenderSystem::PointerTable::Find(const void* key) const {
    if (keys.empty()) return -1;
    const size_t mask = keys.size() - 1;
    // Linear probing from the key's own slot. A slot with an old stamp ends the search, which is
    // sound because single entries are never removed, and the loop ends because Insert keeps at
    // least half the slots free.
    for (size_t i = Slot(key, mask);; i = (i + 1) & mask) {
        if (stamps[i] != stamp) return -1;
        if (keys[i] == key) return values[i];
    }
}

// The key must not be in the table yet: duplicates are not looked for, and a second entry would
// stay hidden behind the first.
void RenderSystem::PointerTable::Insert(const void* key, int value) {
    // Grows before the table would be more than half full: 256 slots take 128 entries, and the
    // 129th gives 258 > 256 and doubles them to 512. Starting from 256 and doubling keeps the size
    // a power of two.
    if ((count + 1) * 2 > keys.size()) {
        // Twice the room; this frame's entries move over.
        std::vector<const void*> oldKeys(std::max<size_t>(keys.size() * 2, 256), nullptr);
        std::vector<uint32_t> oldStamps(oldKeys.size(), 0u);
        std::vector<int> oldValues(oldKeys.size(), 0);
        oldKeys.swap(keys);
        oldStamps.swap(stamps);
        oldValues.swap(values);
        // The old stamp is remembered because the new table starts at 1 over slots of 0. The
        // nested inserts cannot grow the table again, since the old entries fill at most a quarter
        // of it.
        const uint32_t was = stamp;
        count = 0;
        stamp = 1;
        for (size_t i = 0; i < oldKeys.size(); ++i)
            if (oldStamps[i] == was) Insert(oldKeys[i], oldValues[i]);
    }
    const size_t mask = keys.size() - 1;
    size_t i = Slot(key, mask);
    while (stamps[i] == stamp) i = (i + 1) & mask;
    keys[i] = key;
    stamps[i] = stamp;
    values[i] = value;
    ++count;
}

// Returns what the groups at and above a transform add up to, working out each ancestor once per
// collection. The transform must not be null, and the reference points into infoList_, so it holds
// only until the next call that adds an entry.
const RenderSystem::GroupInfo& RenderSystem::InfoFor(const Transform* t) {
    if (const int at = infos_.Find(t); at >= 0) return infoList_[static_cast<size_t>(at)];
    // Climb to the nearest known ancestor, then fill in downwards.
    chain_.clear();
    const Transform* cur = t;
    static const GroupInfo kRoot;
    GroupInfo info = kRoot;
    while (cur) {
        if (const int at = infos_.Find(cur); at >= 0) {
            info = infoList_[static_cast<size_t>(at)];
            break;
        }
        chain_.push_back(cur);
        cur = cur->parent();
    }
    // From the topmost unknown ancestor down to t, because each node starts from its parent's
    // result.
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
        const Transform* node = *it;
        if (const int g = groups_.Find(&node->gameObject()); g >= 0) {
            const RenderGroup& group = *groupList_[static_cast<size_t>(g)];
            // The nearest group's depth replaces the one above, while alphas multiply: 0.5 inside
            // 0.5 gives 0.25. A layer is replaced only when the group names one.
            info.depth = group.depth;
            info.alpha *= group.groupAlpha;
            if (group.groupLayer >= 0) info.layer = group.groupLayer;
            if (group.clipping) {
                // The four corners are transformed one by one and boxed. A size of 200 x 100
                // centred on the origin and turned by 90 degrees gives a box from (-50, -100) to
                // (50, 100).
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
                    // Rectangles that do not meet become an empty one instead of an inverted one:
                    // 0..10 and 20..30 give lo 20 and hi 10, and hi is raised to 20.
                    if (hi.x < lo.x) hi.x = lo.x;
                    if (hi.y < lo.y) hi.y = lo.y;
                }
                info.clip = true;
                info.clipMin = lo;
                info.clipMax = hi;
            }
        }
        // The index is taken before the push, so it names the entry added on the next line.
        infos_.Insert(node, static_cast<int>(infoList_.size()));
        infoList_.push_back(info);
    }
    return infoList_.back();
}

// Groups are entered before any renderable is looked at, since InfoFor finds them through that
// table and remembers its results for the whole pass.
void RenderSystem::Collect() {
    items_.clear();
    groups_.Clear();
    infos_.Clear();
    groupList_.clear();
    infoList_.clear();
    if (!Engine::HasCurrent()) return;
    const Scene* scene = &Engine::Current().scene();
    // Only active groups of the current scene count, and where an object has several, the first in
    // the registry is used.
    for (const RenderGroup* g : RenderGroup::All())
        if (g->isActiveAndEnabled() && &g->gameObject().scene() == scene && groups_.Find(&g->gameObject()) < 0) {
            groups_.Insert(&g->gameObject(), static_cast<int>(groupList_.size()));
            groupList_.push_back(g);
        }
    for (Renderable* r : Renderable::All()) {
        if (!r->isActiveAndEnabled() || &r->gameObject().scene() != scene) continue;
        const Transform& t = r->transform();
        const GroupInfo& info = InfoFor(&t);
        // Nothing under a fully faded group becomes an item, so it is neither hashed nor drawn.
        if (info.alpha <= 0) continue;
        Item item;
        item.renderable = r;
        item.groupDepth = info.depth;
        item.sortingOrder = r->sortingOrder;
        item.z = t.position().z;
        item.serial = r->serial();
        // The renderable's own layer wins, then the nearest group that names one, then the world
        // layer.
        item.layer = r->layer >= 0 ? r->layer : (info.layer >= 0 ? info.layer : kWorldLayer);
        item.alpha = info.alpha;
        item.clip = info.clip;
        item.clipMin = info.clipMin;
        item.clipMax = info.clipMax;
        items_.push_back(item);
    }
    // std::sort does not keep equal items in order, so the serial settles ties; without it,
    // overlapping items could swap places between frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.groupDepth != b.groupDepth) return a.groupDepth < b.groupDepth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z; // far first: smaller z is nearer and drawn later
        return a.serial < b.serial;
    });
}

void RenderSystem::Shown(const Camera* camera) {
    // Holds pointers into items_, so it must be filled again whenever items_ changes.
    shown_.clear();
    for (const Item& item : items_)
        if (!camera || camera->Sees(item.layer)) shown_.push_back(&item);
}

// Decides where this frame's drawing may start and where its picture is to be kept. The hash runs
// on from item to item, so the value stored for an item covers the camera, the size and every item
// up to it.
void RenderSystem::PlanLeading(Camera& camera, int width, int height) {
    SdlDrawContext& ctx = backend_->context();
    Shown(&camera);
    DrawHasher h(camera.pixelsPerUnit());
    h.I(width), h.I(height);
    h.V(camera.transform().position()), h.F(camera.pixelsPerUnit()), h.C(camera.backgroundColor);
    h.I(static_cast<int>(camera.clearFlags)), h.I(static_cast<int>(camera.cullingMask));
    leadHashes_.clear();
    for (const Item* item : shown_) {
        h.F(item->alpha), h.I(item->clip);
        if (item->clip) h.V(item->clipMin), h.V(item->clipMax);
        // A label with texts still to prepare hashes anew each time, so the unchanged run ends
        // before it.
        item->renderable->Draw(h);
        leadHashes_.push_back(h.hash);
    }
    // The number of leading items that match the last frame, found by comparing hashes up to the
    // first difference.
    size_t same = 0;
    while (same < leadHashes_.size() && same < lastLeadHashes_.size() && leadHashes_[same] == lastLeadHashes_[same])
        ++same;
    leadFirst_ = 0;
    // The kept picture serves only if this frame's hash after the same number of items equals the
    // one stored with it: with 8 items kept, leadHashes_[7] must match keptHash_, and drawing then
    // starts at item 8.
    if (keptItems_ > 0 && keptItems_ <= leadHashes_.size() && leadHashes_[keptItems_ - 1] == keptHash_ &&
        ctx.RestoreScreen())
        leadFirst_ = keptItems_;
    stats_.restored = static_cast<int>(leadFirst_);
    // Kept anew only when the run has grown: with 8 restored and 12 unchanged, the screen is kept
    // after the 12th, while with 8 unchanged the old picture stays.
    leadKeepAfter_ = same > leadFirst_ ? same : 0;
    // From here on lastLeadHashes_ holds this frame's hashes, which DrawWith reads when it stores
    // keptHash_.
    lastLeadHashes_.swap(leadHashes_);
}

void RenderSystem::DrawWith(Camera* camera, int width, int height, bool leading) {
    SdlDrawContext& ctx = backend_->context();
    SDL_RenderSetClipRect(backend_->renderer(), nullptr);
    // Put back from the kept picture: the clear is under it.
    const size_t first = leading ? leadFirst_ : 0;
    const size_t keepAfter = leading ? leadKeepAfter_ : 0;
    if (camera) {
        // Cleared only when drawing starts at the first item; otherwise the background is already
        // part of the restored picture.
        if (camera->clearFlags == Camera::ClearFlags::SolidColor && first == 0) {
            const Color c = camera->backgroundColor;
            auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
            ctx.Clear(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        }
        ctx.SetView(camera->transform().position(), camera->pixelsPerUnit(), width, height);
    } else {
        // Without a camera ten world units fill the height: 960 pixels give 960 / 10 = 96 pixels
        // per unit.
        ctx.SetView({}, height / (2 * kFallbackOrthoSize), width, height);
    }
    Shown(camera);
    for (size_t i = first; i < shown_.size(); ++i) {
        const Item& item = *shown_[i];
        ctx.SetItemState(item.alpha, item.clip, item.clipMin, item.clipMax);
        item.renderable->Draw(ctx);
        ++stats_.renderables;
        if (i + 1 == keepAfter) {
            // The run of items that stayed the same since the last frame, kept for the next.
            ctx.ResetItemState();
            const bool kept = ctx.KeepScreen();
            // If keeping fails, the count drops to 0, so the next frame does not try to restore a
            // picture that no longer fits the hash.
            keptItems_ = kept ? keepAfter : 0;
            keptHash_ = kept ? lastLeadHashes_[keepAfter - 1] : 0;
        }
    }
    // Restored items count as shown although their Draw did not run against the real context.
    stats_.renderables += static_cast<int>(std::min(first, shown_.size()));
    ctx.ResetItemState();
    ++stats_.cameras;
}

void RenderSystem::DrawCameras(const std::vector<Camera*>& cameras, int width, int height, bool toTarget) {
    SdlDrawContext& ctx = backend_->context();
    SDL_RenderSetClipRect(backend_->renderer(), nullptr);
    // A camera that clears to a solid colour covers every pixel of the screen: what the
    // cameras before it would draw does not stay, so on the software renderer's screen they
    // are not drawn.
    size_t first = 0;
    if (!toTarget && skipCoveredCameras && ctx.CanKeepScreen())
        for (size_t i = cameras.size(); i-- > 1;)
            if (cameras[i]->clearFlags == Camera::ClearFlags::SolidColor) {
                // Searched from the back, so the last covering camera decides: with three cameras
                // of which the last two clear to a solid colour, drawing starts at index 2. Index
                // 0 needs no test, as it is the default.
                first = i;
                break;
            }
    stats_.covered = static_cast<int>(first);
    Camera* const front = cameras.empty() ? nullptr : cameras[first];
    // The first camera's leading items that drew the same as last frame come back from the
    // picture kept after them; the longest run that stays the same is kept anew.
    const bool leading = !toTarget && keepLeadingItems && front && ctx.CanKeepScreen();
    // With both at 0, drawing starts at the first item and keeps nothing. A leadFirst_ above 0
    // also holds back the black clear below, which would wipe the restored picture.
    leadFirst_ = leadKeepAfter_ = 0;
    if (leading) {
        // The picture was kept after another camera's items.
        if (front->serial() != leadCamera_) keptItems_ = 0, lastLeadHashes_.clear();
        leadCamera_ = front->serial();
        PlanLeading(*front, width, height);
    }
    // Black under everything, unless the first camera paints its own background anyway.
    if (leadFirst_ == 0 && (!front || front->clearFlags != Camera::ClearFlags::SolidColor || front->backgroundColor.a < 1))
        ctx.Clear(0, 0, 0, 255);
    if (cameras.empty()) {
        DrawWith(nullptr, width, height);
        return;
    }
    for (size_t i = first; i < cameras.size(); ++i) {
        Camera* cam = cameras[i];
        // The camera has the target's size only while it draws; it is cleared straight afterwards.
        if (toTarget) cam->SetTargetSize(width, height);
        DrawWith(cam, width, height, leading && cam == front);
        if (toTarget) cam->ClearTargetSize();
    }
}

void RenderSystem::DrawFrame() {
    if (!backend_) return;
    stats_ = {};
    SdlDrawContext& ctx = backend_->context();
    ctx.BeginFrame();
    backend_->BindScreen();
    // The items may be there already from the signature pass of this frame.
    if (!collected_) Collect();
    collected_ = false;
    // Lowered before anything is drawn, so that a request made during a Draw still counts for the
    // next frame.
    g_redrawRequested = false;
    DrawCameras(Camera::AllEnabled(), backend_->width(), backend_->height(), false);
    stats_.drawCalls = ctx.drawCount();
    items_.clear();
    drewLastFrame_ = true;
    ++framesDrawn_;
}

Image RenderSystem::DrawCameraToTarget(Camera& camera, SDL_Texture* target, int width, int height) {
    if (!backend_ || !target) return {};
    SDL_Renderer* r = backend_->renderer();
    if (SDL_SetRenderTarget(r, target) != 0) {
        LogError(std::string("RenderSystem: cannot draw into the texture: ") + SDL_GetError());
        // The screen is bound again on each way out after the target was to change, so that later
        // drawing does not land in the texture.
        backend_->BindScreen();
        return {};
    }
    SDL_RenderSetClipRect(r, nullptr);
    // A camera that keeps what is behind it starts a texture from transparent.
    backend_->context().Clear(0, 0, 0, 0);
    // Items are collected afresh, so the texture shows the scene as it is now and not as it was in
    // the last frame.
    Collect();
    camera.SetTargetSize(width, height);
    DrawWith(&camera, width, height);
    camera.ClearTargetSize();
    items_.clear();
    // Read while the texture is still the target; after BindScreen the pixels would come from the
    // screen.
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
    // As a target pass, this draws all enabled cameras in order and neither uses nor replaces the
    // picture kept for the screen.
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
