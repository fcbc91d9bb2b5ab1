#pragma once
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <filesystem>
#include <vector>

struct SDL_Texture;

namespace engine {

class Camera;
class GameObject;
class RenderBackend;
class RenderGroup;
class Renderable;
class Transform;

// Draws the scene once a frame, after LateUpdate: every active and enabled renderable, for
// each enabled camera in depth order (world cameras, then the UI camera), through the
// attached backend. Without a backend it draws nothing (logic tests need no pixels).
class RenderSystem : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::Drawing; }
    struct Stats {
        int renderables = 0; // drawn renderables of the last frame, all cameras together
        int cameras = 0;
        int drawCalls = 0;
        int restored = 0; // leading renderables put back from the kept picture, not drawn
        int covered = 0;  // cameras not drawn: a later one clears the whole screen
    };

    ~RenderSystem() override;

    // The backend to draw with (null: none); the screen size follows it.
    void SetBackend(RenderBackend* backend);
    RenderBackend* backend() const { return backend_; }
    // Headless runs that only need pixels now and then may switch the per-frame drawing off;
    // captures and screenshots still draw on demand.
    bool drawEveryFrame = true;
    // The window sets this: a frame that would look like the last drawn one is not drawn
    // (nor shown) again. What a frame would look like is a hash of everything its
    // renderables would draw through every camera (sprites, texts, meshes with their
    // positions, colours and the groups' fades and clips, the cameras' views), so a change
    // made any way at all (transforms, sprites, labels, tweens, animators, particles, a
    // public field) shows in the next frame. What is drawn outside renderables (a
    // backend's own content) asks with RequestRedraw.
    bool drawOnlyOnChange = false;
    static void RequestRedraw();
    // The leading renderables of the first camera that draw the same as in the last frame
    // (a background, a board's floor) are put back from a picture of the screen kept after
    // them, on the software renderer. Tests switch it off to compare.
    bool keepLeadingItems = true;
    // Cameras before the last one that clears to a solid colour are not drawn to the software
    // renderer's screen (the clear covers all they would draw). Tests switch it off to
    // compare.
    bool skipCoveredCameras = true;
    // Whether the last frame was drawn (the window presents only those).
    bool drewLastFrame() const { return drewLastFrame_; }
    int framesDrawn() const { return framesDrawn_; }

    void OnRender() override;

    // Draws the whole scene to the screen now.
    void DrawFrame();
    // Draws what one camera sees into a target texture of the given size and reads it back.
    Image DrawCameraToTarget(Camera& camera, SDL_Texture* target, int width, int height);
    // Draws the whole scene (every camera) into a target texture and reads it back.
    Image DrawSceneToTarget(SDL_Texture* target, int width, int height);

    // The screen as last drawn; empty without a backend.
    Image ReadScreen();
    bool SaveScreenshot(const std::filesystem::path& path);

    const Stats& stats() const { return stats_; }

private:
    struct Item {
        Renderable* renderable;
        int groupDepth;
        int sortingOrder;
        float z;
        uint64_t serial;
        int layer;
        float alpha;
        bool clip;
        Vec2 clipMin, clipMax;
    };
    struct GroupInfo {
        int depth = 0;
        float alpha = 1;
        int layer = -1;
        bool clip = false;
        Vec2 clipMin, clipMax;
    };

    // Pointers to small numbers, emptied every frame without freeing anything (open
    // addressing; a slot counts only when stamped with the current frame's stamp).
    struct PointerTable {
        std::vector<const void*> keys;
        std::vector<uint32_t> stamps;
        std::vector<int> values;
        uint32_t stamp = 1;
        size_t count = 0;
        void Clear();
        int Find(const void* key) const; // -1: not there
        void Insert(const void* key, int value); // the key is not there yet
    };

    void Collect();
    uint64_t Signature(const std::vector<Camera*>& cameras);
    const GroupInfo& InfoFor(const Transform* t);
    void DrawCameras(const std::vector<Camera*>& cameras, int width, int height, bool toTarget);
    void DrawWith(Camera* camera, int width, int height, bool leading = false);
    // The items a camera sees, in drawing order, into shown_.
    void Shown(const Camera* camera);
    // For the first camera of a frame on the screen: puts back the kept picture where its
    // leading items drew the same (leadFirst_ of them), and picks the run of items after
    // which the picture is kept anew (leadKeepAfter_).
    void PlanLeading(Camera& camera, int width, int height);

    RenderBackend* backend_ = nullptr;
    std::vector<Item> items_;
    // This frame's groups by their objects, and what the groups impose on each transform
    // seen so far (indices into groupList_ and infoList_).
    PointerTable groups_, infos_;
    std::vector<const RenderGroup*> groupList_;
    std::vector<GroupInfo> infoList_;
    std::vector<const Transform*> chain_;
    Stats stats_;
    bool drewLastFrame_ = false;
    int framesDrawn_ = 0;
    uint64_t lastSignature_ = 0;
    bool collected_ = false; // items_ hold this frame's list already
    std::vector<const Item*> shown_;
    // The first camera's running hash after each item, this frame and the last; the picture
    // kept after that many items and the hash it was kept at.
    std::vector<uint64_t> leadHashes_, lastLeadHashes_;
    size_t keptItems_ = 0;
    size_t leadFirst_ = 0, leadKeepAfter_ = 0;
    uint64_t keptHash_ = 0;
    uint64_t leadCamera_ = 0; // the serial of the camera whose items the kept picture holds
};

} // namespace engine
