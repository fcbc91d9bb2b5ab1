#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

// A smooth path through control points (the tween library's Catmull-Rom path, in the
// object's local space) with lookup curves that let a follower move along it at an even
// speed and face along it, and a second path, the truck path, beside it at a fixed offset.
//
// What callers may rely on:
// - Fewer than two control points give the straight default path from (0, 0, -5) to (0, 0, 5).
// - The lookup curves change only through Rebuild and Rebuild_Truck.
// - Points come back in world space; directions are turned and scaled by the object's
//   transform, not normalised again.
class MotionPath : public engine::Component {
public:
    int samples = 10;
    std::vector<engine::Vec3> controlPoints;
    std::vector<int> stageindex;
    bool looping = false;
    engine::AnimationCurve uvLUT, xLUT, yLUT, zLUT;
    std::vector<engine::Vec3> truckPoints;
    float truckpointlength = 0;
    engine::AnimationCurve uvLUT_Truck, xLUT_Truck, yLUT_Truck, zLUT_Truck;
    float GizmosScale = 0.1f;
    float textPos = 0.5f;

    float length() const;
    engine::Vec3 centerPoint() const;

    void Init();
    void Rebuild();
    void Rebuild_Truck();
    float NormalizedUV(float uv) const;
    engine::Vec3 PointOnPath(float uv) const;
    engine::Vec3 PointOnNormalizedPath(float uv) const;
    engine::Vec3 PointOnNormalizedPathTruck(float uv) const;
    engine::Vec3 NormalOnPath(float uv) const;
    engine::Vec3 NormalOnNormalizedPath(float uv) const;
    float GetNormalizedUV(int index) const;
    float GetNormalizedUVTruck(int index) const;

    // A control point whose x is above this gets its truck point to the left, else to the right.
    static constexpr float kTruckSplitX = 220;
    static constexpr engine::Vec3 kTruckLeft{-140, 30, 0};
    static constexpr engine::Vec3 kTruckRight{140, 30, 0};

protected:
    void Awake() override { Init(); }

private:
    engine::Vec3 Direction(float uv) const;
};
