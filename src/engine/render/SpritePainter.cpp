/*
 * Rasterises shapes into an image on the CPU. A Shape pairs a signed distance function with a
 * bounding box, and a Paint maps a point to a colour. Fill and Stroke hand both to Cover, which
 * visits the box's pixels within the current row band, turns distance into coverage and blends the
 * paint over the stored colour. The outline builders return bare points, which Shape::Polygon
 * turns into a distance. The factories capture their arguments by value, so a Shape or Paint can
 * outlive the call that made it.
 */
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

SpritePainter::Shape SpritePainter::Shape::Circle(Vec2 c, float r) {
    return {[c, r](float x, float y) { return std::hypot(x - c.x, y - c.y) - r; }, c.x - r, c.y - r, c.x + r, c.y + r};
}

SpritePainter::Shape SpritePainter::Shape::Ellipse(Vec2 c, float rx, float ry) {
    // Scaled circle distance: exact on the axes, close enough elsewhere for edge smoothing.
    const float m = std::min(rx, ry);
    return {[c, rx, ry, m](float x, float y) {
                const float dx = (x - c.x) / rx, dy = (y - c.y) / ry;
                return (std::sqrt(dx * dx + dy * dy) - 1) * m;
            },
            c.x - rx, c.y - ry, c.x + rx, c.y + ry};
}

SpritePainter::Shape SpritePainter::Shape::RoundedRect(float x, float y, float w, float h, float radius) {
    // Limits the corners to half the shorter side: with w 10 and h 6, a radius of 5 becomes 3. w
    // and h must not be negative, as clamp needs ordered bounds.
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float hx = w * 0.5f - r, hy = h * 0.5f - r;
    return {[=](float px, float py) {
                // qx and qy tell how far the point lies beyond a rectangle shrunk by r;
                // subtracting r at the end grows it back with round corners. For a 10 by 6
                // rectangle with r 1, the centre has qx -4 and qy -2, so the result is -2 - 1 =
                // -3, the depth to the nearer side.
                const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            x, y, x + w, y + h};
}

SpritePainter::Shape SpritePainter::Shape::Polygon(std::vector<Vec2> pts) {
    Shape s;
    // Fewer than three points enclose no area: the huge distance gives no coverage in Cover, for a
    // fill or an outline of ordinary width.
    if (pts.size() < 3) {
        s.distance = [](float, float) { return 1e9f; };
        return s;
    }
    s.minX = s.maxX = pts[0].x;
    s.minY = s.maxY = pts[0].y;
    for (const Vec2& p : pts) {
        s.minX = std::min(s.minX, p.x);
        s.maxX = std::max(s.maxX, p.x);
        s.minY = std::min(s.minY, p.y);
        s.maxY = std::max(s.maxY, p.y);
    }
    // The move empties the parameter, so the box has to be finished before this.
    s.distance = [pts = std::move(pts)](float x, float y) {
        float best = 1e30f;
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[j], b = pts[i];
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float wx = x - a.x, wy = y - a.y;
            const float len2 = ex * ex + ey * ey;
            // The nearest place on the edge, held between its ends. Two equal neighbouring points
            // would divide by zero, so they count as a single point.
            const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            const float dx = wx - ex * t, dy = wy - ey * t;
            best = std::min(best, dx * dx + dy * dy);
            // Even-odd test with a ray towards larger x. The comparison in y is half open, so a
            // corner shared by two edges is not counted twice and a level edge never reaches the
            // division by ey.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        const float d = std::sqrt(best);
        return inside ? -d : d;
    };
    return s;
}

SpritePainter::Shape SpritePainter::Shape::Ring(Vec2 c, float inner, float outer) {
    // Radii 4 and 10 give mid 7 and half 3: the distance is -3 at radius 7, 0 at 4 and 10, and 2
    // at 12.
    const float mid = (inner + outer) * 0.5f, half = (outer - inner) * 0.5f;
    return {[=](float x, float y) { return std::abs(std::hypot(x - c.x, y - c.y) - mid) - half; }, c.x - outer,
            c.y - outer, c.x + outer, c.y + outer};
}

SpritePainter::Paint SpritePainter::Paint::Solid(Color c) {
    return {[c](float, float) { return c; }};
}

SpritePainter::Paint SpritePainter::Paint::Linear(Vec2 from, Vec2 to, Color a, Color b) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float len2 = dx * dx + dy * dy;
    return {[=](float x, float y) {
        // Equal end points leave no direction, so the whole paint is `a`.
        const float t = len2 > 0 ? Clamp01(((x - from.x) * dx + (y - from.y) * dy) / len2) : 0.0f;
        return Color::Lerp(a, b, t);
    }};
}

SpritePainter::Paint SpritePainter::Paint::Radial(Vec2 c, float radius, Color inner, Color outer) {
    return {[=](float x, float y) {
        return Color::Lerp(inner, outer, radius > 0 ? Clamp01(std::hypot(x - c.x, y - c.y) / radius) : 1.0f);
    }};
}

void SpritePainter::Clear(Color c) {
    // Overwrites instead of blending, so clearing to a transparent colour really erases.
    for (int y = std::max(firstRow_, 0); y < std::min(endRow_, image_.height); ++y)
        for (int x = 0; x < image_.width; ++x) image_.Set(x, y, c);
}

void SpritePainter::Fill(const Shape& shape, const Paint& paint) { Cover(shape, paint, -1); }

void SpritePainter::Stroke(const Shape& shape, float width, const Paint& paint) {
    // Cover reads a negative half width as a fill, so a negative width is raised to 0 to remain a
    // stroke.
    Cover(shape, paint, std::max(width, 0.0f) * 0.5f);
}

void SpritePainter::Cover(const Shape& shape, const Paint& paint, float strokeHalf) {
    if (!shape.distance || !paint.at || image_.empty()) return;
    // Room for the outer half of the stroke and for the smoothed edge, which would otherwise be
    // cut off at the box.
    const float grow = (strokeHalf > 0 ? strokeHalf : 0) + 1;
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.minX - grow)));
    const int y0 = std::max({0, firstRow_, static_cast<int>(std::floor(shape.minY - grow))});
    const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(shape.maxX + grow)));
    // y1 is inclusive while endRow_ is exclusive. A box outside the image or band leaves the range
    // empty.
    const int y1 = std::min({image_.height - 1, endRow_ - 1, static_cast<int>(std::ceil(shape.maxY + grow))});
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            float d = shape.distance(px, py);
            // Folds both sides of the edge together: at width 4 the half is 2, so d of -1.5
            // becomes -0.5, fully covered, and d of 3 becomes 1, not covered.
            if (strokeHalf >= 0) d = std::abs(d) - strokeHalf;
            // One pixel of smoothing across the edge.
            const float coverage = Clamp01(0.5f - d);
            if (coverage <= 0) continue;
            Color src = paint.at(px, py);
            src.a *= coverage;
            if (src.a <= 0) continue;
            const Color dst = image_.At(x, y);
            // Colours are stored without their alpha multiplied in, so they are weighted here and
            // divided by outA below. Half-opaque red over a fully transparent pixel gives outA 0.5
            // and pure red, with nothing of the hidden colour mixed in.
            const float outA = src.a + dst.a * (1 - src.a);
            Color out{0, 0, 0, outA};
            if (outA > 0) {
                out.r = (src.r * src.a + dst.r * dst.a * (1 - src.a)) / outA;
                out.g = (src.g * src.a + dst.g * dst.a * (1 - src.a)) / outA;
                out.b = (src.b * src.a + dst.b * dst.a * (1 - src.a)) / outA;
            }
            image_.Set(x, y, out);
        }
    }
}

std::vector<Vec2> SpritePainter::Star(Vec2 c, int points, float outer, float inner, float rotation) {
    std::vector<Vec2> out;
    if (points < 2) return out;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        // Outer and inner corners alternate; 5 points give ten corners 36 degrees apart.
        const float a = (rotation + 180.0f * i / points) * Deg2Rad;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> SpritePainter::RegularPolygon(Vec2 c, int sides, float radius, float rotation) {
    std::vector<Vec2> out;
    if (sides < 3) return out;
    for (int i = 0; i < sides; ++i) {
        const float a = (rotation + 360.0f * i / sides) * Deg2Rad;
        out.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> SpritePainter::Diamond(Vec2 c, float hw, float hh) {
    return {{c.x, c.y - hh}, {c.x + hw, c.y}, {c.x, c.y + hh}, {c.x - hw, c.y}};
}

} // namespace engine
