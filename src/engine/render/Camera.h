#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

// An orthographic camera looking down the z axis from its transform's position. Screen
// points are pixels of the target with the origin at the bottom-left corner; their z is
// the distance from the camera along z (world z minus the camera's z). Viewport points are
// the same in 0..1.
class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    Camera();
    ~Camera() override;

    float orthographicSize = 5; // half the view's height in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float depth = 0;                 // cameras draw in ascending depth
    uint32_t cullingMask = ~0u & ~(1u << 5); // every layer but the UI's

    // Makes this the interface camera: sees only the UI layer, draws over the world without
    // clearing, after world cameras, with the UI root's size of 1 (see UIRoot).
    void SetUI(bool ui);
    bool isUI() const { return ui_; }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    // Size of the target it draws to: the screen, or the render texture being drawn.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    float pixelsPerUnit() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // A world point seen through `from` taken to the point at the same screen position seen
    // through `to` (a board position to the interface, or back); z keeps the input's z.
    static Vec3 Convert(const Camera& from, const Camera& to, Vec3 world);

    // The first enabled camera tagged "MainCamera", else the first enabled world camera by
    // depth; none when there is no camera.
    static Camera* main();
    // Enabled cameras of the running scene in drawing order.
    static std::vector<Camera*> AllEnabled();
    static const std::vector<Camera*>& All();

    uint64_t serial() const { return serial_; }

    // While a render texture is drawn the camera maps to its size (set by the render system).
    void SetTargetSize(int width, int height);
    void ClearTargetSize() { targetW_ = targetH_ = 0; }

private:
    bool ui_ = false;
    int targetW_ = 0, targetH_ = 0;
    uint64_t serial_;
    size_t index_;
};

} // namespace engine
