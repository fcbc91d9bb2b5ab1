/*
 * Keys stay sorted by time, which the binary searches in Evaluate and AddKey depend on. The
 * constructor sorts once, and AddKey and RemoveKey keep the order and recompute only the automatic
 * slopes next to the change. Evaluate then blends the two keys around a time using their values
 * and slopes.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortAndSmooth(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // The slope is the same at all four tangents, which makes the cubic a straight line; from (0,
    // 0) to (2, 4) it is 2. Equal times would divide by zero, so they get 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    // With both ends handled, the search below always finds a key after t that has another before
    // it.
    if (t >= keys_.back().time) return keys_.back().value;
    // The first key after t; the one before it starts the piece.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // An infinite tangent makes a step: the value holds until the next key.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    // Position within the piece, from 0 to 1. Slopes are per unit of time, hence the factor dt on
    // them below. For flat keys (0, 0) and (1, 1) at t = 0.25 only h01 counts: -2 * 0.015625 + 3 *
    // 0.0625 = 0.15625.
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time) return -1;
    // Taken before the insert, which can invalidate the iterator.
    const size_t index = static_cast<size_t>(at - keys_.begin());
    keys_.insert(at, key);
    // Only the new key and its neighbours see a different neighbourhood.
    for (size_t i = index == 0 ? 0 : index - 1; i <= index + 1 && i < keys_.size(); ++i) Smooth(i);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
    // After the erase this index names the key that followed the removed one; both it and the key
    // before have a new neighbour.
    const size_t i = static_cast<size_t>(index);
    if (i > 0) Smooth(i - 1);
    if (i < keys_.size()) Smooth(i);
}

void AnimationCurve::SortAndSmooth() {
    // Keys given with equal times are kept, in their given order; only AddKey refuses duplicates.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (std::size_t i = 0; i < keys_.size(); ++i) Smooth(i);
}

void AnimationCurve::Smooth(std::size_t i) {
    Keyframe& k = keys_[i];
    if (!k.autoTangents) return;
    // The slope through the neighbours (one-sided at the ends): smooth, and straight for
    // keys on a line.
    const Keyframe& prev = keys_[i == 0 ? i : i - 1];
    const Keyframe& next = keys_[i + 1 < keys_.size() ? i + 1 : i];
    const float dt = next.time - prev.time;
    // For keys (0, 0), (1, 2) and (3, 3) the slopes are 2, 1 and 0.5. A lone key is its own
    // neighbour on both sides, so dt is 0 and it gets a flat slope.
    const float slope = dt > 0 ? (next.value - prev.value) / dt : 0;
    k.inTangent = slope;
    k.outTangent = slope;
}

} // namespace engine
