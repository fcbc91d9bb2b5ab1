/*
 * Evaluates a smooth curve through a list of points and measures its length. The points are first
 * padded with one extra at each end, so that every section between two neighbours has the four
 * points its cubic needs. PointAt builds that padded copy on each call, while Length builds it
 * once and sums the chords between its samples.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The points with one more at each end: mirrored for an open path, wrapped for a closed one.
std::vector<Vec3> Extended(const std::vector<Vec3>& p) {
    // Needs at least two points, which both callers check first.
    const size_t n = p.size();
    std::vector<Vec3> e;
    e.reserve(n + 2);
    const bool closed = Vec3::Distance(p.front(), p.back()) < 0.00001f;
    e.push_back(closed ? p[n - 2] : p[0] + (p[0] - p[1]));
    e.insert(e.end(), p.begin(), p.end());
    e.push_back(closed ? p[1] : p[n - 1] + (p[n - 1] - p[n - 2]));
    return e;
}

Vec3 PointOnExtended(const std::vector<Vec3>& e, float u) {
    const int sections = static_cast<int>(e.size()) - 3;
    // With three points there are two sections: u = 0.75 gives 1.5, so section 1 at s = 0.5. The
    // clamp keeps u = 1 in the last section with s = 1, which lands on its end point.
    const int i = std::clamp(static_cast<int>(std::floor(u * sections)), 0, sections - 1);
    const float s = u * sections - i;
    const Vec3 a = e[i], b = e[i + 1], c = e[i + 2], d = e[i + 3];
    const Vec3 s3 = (-a + b * 3 - c * 3 + d) * (s * s * s);
    const Vec3 s2 = (a * 2 - b * 5 + c * 4 - d) * (s * s);
    const Vec3 s1 = (-a + c) * s;
    return (s3 + s2 + s1 + b * 2) * 0.5f;
}

} // namespace

Vec3 TweenPath::PointAt(const std::vector<Vec3>& points, float u) {
    if (points.empty()) return {};
    if (points.size() == 1) return points[0];
    return PointOnExtended(Extended(points), u);
}

float TweenPath::Length(const std::vector<Vec3>& points) {
    if (points.size() < 2) return 0;
    const std::vector<Vec3> e = Extended(points);
    const int steps = 20 * static_cast<int>(points.size());
    float length = 0;
    Vec3 prev = PointOnExtended(e, 0);
    for (int j = 1; j <= steps; ++j) {
        const Vec3 p = PointOnExtended(e, static_cast<float>(j) / steps);
        length += Vec3::Distance(prev, p);
        prev = p;
    }
    return length;
}

} // namespace engine
