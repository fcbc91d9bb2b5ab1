#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// One key of a curve: a value at a time, with the slopes coming in and going out.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    // Tangents follow the neighbouring keys (keys added by time and value only).
    bool autoTangents = false;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v), autoTangents(true) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

// A keyed curve: cubic Hermite pieces between keys sorted by time, holding the first and last
// key's values outside them (an empty curve is 0). Used for easing tweens and for lookup
// tables.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;

    // Adds a key with smooth tangents taken from its neighbours; returns its index, or -1
    // when a key at that time exists already.
    int AddKey(float time, float value);
    // Adds a key as given (its tangents are kept); -1 when a key at that time exists already.
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    void Clear() { keys_.clear(); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

private:
    void SortAndSmooth();
    void Smooth(std::size_t index);

    std::vector<Keyframe> keys_;
};

} // namespace engine
