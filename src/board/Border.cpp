/*
 * Turns a list of board cells into one triangle mesh that outlines each connected group and each
 * hole enclosed by the board. Cells are marked on a row-by-row grid, labelled by connected
 * component, and each label's edge is walked corner by corner into a closed ring. The ring then
 * gets its right angles rounded, is widened into a textured strip and is appended to the shared
 * mesh. The same grid serves twice, first for the groups and then, inverted, for the holes, so the
 * group strips must be finished before its labels are cleared.
 */
#include "board/Border.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
using engine::Vec2;
using engine::Vec3;

constexpr float kEpsilon = 1e-6f;

// The unit vector of v, or zero for a zero vector.
Vec3 Unit(Vec3 v) {
    const float len = v.Length();
    return len > kEpsilon ? v * (1.0f / len) : Vec3{};
}

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A quarter turn within the plane: d × (0, 0, -1), made unit.
Vec3 Normal(Vec3 d) { return Unit({-d.y, d.x, 0}); }

// Appends the labels of `add` that `list` lacks, in their order.
void Union(std::vector<int>& list, const std::vector<int>& add) {
    for (int k : add)
        if (std::find(list.begin(), list.end(), k) == list.end()) list.push_back(k);
}

void Append(Border::Mesh& into, const Border::Mesh& strip) {
    // Taken before the insert: the strip's indices count from 0 and must be shifted past the
    // vertices already there.
    const int base = static_cast<int>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), strip.vertices.begin(), strip.vertices.end());
    into.uv.insert(into.uv.end(), strip.uv.begin(), strip.uv.end());
    for (int t : strip.triangles) into.triangles.push_back(base + t);
}
} // namespace

void Border::SetBorderMesh(const std::vector<Point>& data) {
    // The three lengths are fields in hundredths of an outline unit, while the UV scale is passed
    // as it is. The mesh is stored before the renderer lookup, so it is available even without a
    // renderer.
    mesh = CreateBorderMesh(data, BlockPixel * 0.01f, round * 0.01f, lineWidth * 0.01f, lineUVScale);
    engine::MeshRenderer* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    std::vector<engine::MeshRenderer::Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    // The renderer samples within one copy of its sprite and repeats nothing, so each vertex
    // takes its place within its repeat; the line's look runs across the strip, not along it.
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const engine::Vec2 uv = mesh.uv[i];
        vertices.push_back({mesh.vertices[i], engine::Color{}, {uv.x - std::floor(uv.x), uv.y}});
    }
    renderer->SetMesh(std::move(vertices), mesh.triangles);
}

Border::Mesh Border::CreateBorderMesh(const std::vector<Point>& data, float blockSize, float round, float lineWidth,
                                      float lineUVScale) {
    Mesh out;
    if (data.empty()) {
        engine::LogWarning("Border: no cell has a floor; the board gets no outline");
        return out;
    }
    int maxX = data[0].x, minY = data[0].y, maxY = data[0].y;
    for (const Point& p : data) {
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Covers columns from 0 and rows from the smallest y. The row-by-row order matters: labelling
    // looks only at neighbours already visited, and the contour walk expects the first cell found
    // to be the topmost, then leftmost, of its label. Duplicate points merely set the same flag
    // again.
    ListMeshInfo grid;
    for (int y = minY; y <= maxY; ++y)
        for (int x = 0; x <= maxX; ++x) grid.push_back(MeshInfo{x, y, false, 0});
    for (const Point& p : data)
        if (MeshInfo* m = grid.Find(p.x, p.y)) m->Exist = true;

    // Reads whatever labels the grid holds at the time of the call. A label without a contour adds
    // nothing.
    auto strip = [&](int label) {
        const std::optional<std::vector<Point>> contour = DetectingMarchingSquares(grid, label);
        if (!contour) return;
        std::vector<Vec3> points;
        points.reserve(contour->size());
        // A contour point (x, y) is the corner shared by cells (x, y) and (x + 1, y + 1), half a
        // block past the centre of the first. With blockSize 1, (-1, -1) becomes (-0.5, -0.5).
        for (const Point& p : *contour)
            points.push_back({p.x * blockSize + blockSize / 2, p.y * blockSize + blockSize / 2, 0});
        Append(out, CreateLineMesh(MakeRound(points, round), lineWidth, lineUVScale, false, true, LineOffset::Centered));
    };

    // Groups join across diagonals but holes, below, do not; otherwise a hole would leak out
    // between two board cells that touch only at a corner.
    const int n = ConnectedComponentLabeling(grid, true);
    for (int label = 1; label <= n; ++label) strip(label);

    // Labels must return to 0, because labelling takes any non-zero neighbour as already visited.
    for (MeshInfo& m : grid) {
        m.Label = 0;
        m.Exist = true;
    }
    for (const Point& p : data)
        if (MeshInfo* m = grid.Find(p.x, p.y)) m->Exist = false;
    const int holes = ConnectedComponentLabeling(grid, false);
    std::vector<bool> inner(static_cast<size_t>(holes) + 1, true);
    // Empty cells connected to the grid's rim are open surroundings, not holes. Board cells on the
    // rim carry label 0, which only clears the unused slot 0.
    auto outside = [&](int x, int y) {
        if (const MeshInfo* m = grid.Find(x, y)) inner[static_cast<size_t>(m->Label)] = false;
    };
    for (int y = minY; y <= maxY; ++y) outside(0, y), outside(maxX, y);
    for (int x = 0; x <= maxX; ++x) outside(x, minY), outside(x, maxY);
    for (int label = 1; label <= holes; ++label)
        if (inner[static_cast<size_t>(label)]) strip(label);
    return out;
}

// Labels components in two passes and returns the largest label left, or 0 if no cell exists. The
// first pass gives a cell the smallest label among its visited neighbours and records which labels
// met. The sweep over those records is a transitive closure: if 1 met 3 and 2 met 3, handling 3
// puts 1 and 2 in each other's lists. The second pass then replaces each label by the smallest in
// its list.
int Border::ConnectedComponentLabeling(ListMeshInfo& data, bool dir8) {
    int next = 1;
    std::map<int, std::vector<int>> same;
    std::vector<int> found;
    for (MeshInfo& m : data) {
        if (!m.Exist) continue;
        found.clear();
        auto look = [&](int x, int y) {
            if (const MeshInfo* n = data.Find(x, y); n && n->Label != 0) found.push_back(n->Label);
        };
        look(m.x, m.y - 1);
        look(m.x - 1, m.y);
        if (dir8) {
            look(m.x + 1, m.y - 1);
            look(m.x - 1, m.y - 1);
        }
        if (found.empty()) {
            m.Label = next;
            same[next] = {next};
            ++next;
            continue;
        }
        m.Label = *std::min_element(found.begin(), found.end());
        // Recorded in both directions, since the sweep finds the lists to extend through a label's
        // own list.
        for (int k : found) Union(same[k], found);
    }
    // One sweep, in the order the labels were made.
    for (auto& [label, list] : same)
        for (size_t i = 0; i < list.size(); ++i)
            if (const int other = list[i]; other != label) Union(same[other], list);
    // Merged labels leave gaps: if 2 merges into 1 while 3 stays apart, the result is 3, not a
    // count of 2, so callers must tolerate labels with no cells.
    int largest = 0;
    for (MeshInfo& m : data) {
        if (m.Label == 0) continue;
        const std::vector<int>& list = same[m.Label];
        m.Label = *std::min_element(list.begin(), list.end());
        largest = std::max(largest, m.Label);
    }
    return largest;
}

// Packs the four cells around a corner into bits, clockwise from the top left: 1, 2, 4, 8. Cells
// off the grid count as not having the label.
int Border::CheckMarchingSquare(const ListMeshInfo& data, int x, int y, int label) {
    auto has = [&](int cx, int cy) {
        const MeshInfo* m = data.Find(cx, cy);
        return m && m->Label == label;
    };
    return (has(x, y) ? 1 : 0) + (has(x + 1, y) ? 2 : 0) + (has(x + 1, y + 1) ? 4 : 0) + (has(x, y + 1) ? 8 : 0);
}

// Walks clockwise on screen, keeping the labelled cells on the right. A lone cell (0, 0) gives
// (-1, -1), (0, -1), (0, 0), (-1, 0), (-1, -1).
std::optional<std::vector<Point>> Border::DetectingMarchingSquares(const ListMeshInfo& data, int label) {
    const auto start = std::find_if(data.begin(), data.end(), [label](const MeshInfo& m) { return m.Label == label; });
    if (start == data.end()) return std::nullopt;
    const Point first(start->x - 1, start->y - 1);
    const int v0 = CheckMarchingSquare(data, first.x, first.y, label);
    if (v0 == 0 || v0 == 15) return std::nullopt;
    std::vector<Point> points{first};
    Point at = first;
    enum class Step { None, Left, Up, Right, Down } prev = Step::None;
    // A ring cannot pass more corners than the grid has; a walk that does is lost.
    const size_t limit = 4 * data.size() + 8;
    while (points.size() <= limit) {
        Step step = Step::None;
        switch (CheckMarchingSquare(data, at.x, at.y, label)) {
        case 1: case 3: case 7: step = Step::Left; break;
        case 2: case 6: case 14: step = Step::Up; break;
        case 4: case 12: case 13: step = Step::Right; break;
        case 8: case 9: case 11: step = Step::Down; break;
        // In 5 and 10 the labelled cells touch only diagonally, so the pattern alone is ambiguous.
        // The previous step decides, and the walk crosses to the other cell, keeping both in one
        // ring.
        case 5: step = prev == Step::Down ? Step::Right : Step::Left; break;
        case 10: step = prev == Step::Left ? Step::Down : Step::Up; break;
        default: return std::nullopt;
        }
        switch (step) {
        case Step::Left: at.x -= 1; break;
        case Step::Up: at.y -= 1; break;
        case Step::Right: at.x += 1; break;
        default: at.y += 1; break;
        }
        prev = step;
        points.push_back(at);
        if (at == first) return points;
    }
    engine::LogWarning("Border: the outline of label " + std::to_string(label) + " does not close");
    return std::nullopt;
}

// Expects a closed ring with its first point repeated last. Near-right angles become three points;
// straight runs and other angles pass through unchanged.
std::vector<Vec3> Border::MakeRound(const std::vector<Vec3>& vec, float radius) {
    std::vector<Vec3> out;
    const size_t n = vec.size();
    if (n < 2) return vec;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec3 p = vec[i];
        // The last point duplicates the first, so the neighbour before point 0 is the one at n -
        // 2.
        const Vec3 prev = i == 0 ? vec[n - 2] : vec[i - 1];
        const Vec3 a = Unit(prev - p);
        const Vec3 b = Unit(vec[i + 1] - p);
        // A repeated point has no direction: keep it as it is.
        if (std::fabs(Dot(a, b)) >= 0.1f || a.Length() < 0.5f || b.Length() < 0.5f) {
            out.push_back(p);
            continue;
        }
        out.push_back(p + a * radius);
        // The factor 0.3 approximates the middle of a quarter circle, 1 - 1/√2 ≈ 0.29. With p at
        // the origin, arms along +x and +y and radius 10, the points are (10, 0), (3, 3) and (0,
        // 10).
        out.push_back(p + (a + b) * (radius * 0.3f));
        out.push_back(p + b * radius);
    }
    out.push_back(out.front());
    return out;
}

// Emits a low and a high vertex per path point and two triangles per segment. A closed path must
// already repeat its first point at the end.
Border::Mesh Border::CreateLineMesh(const std::vector<Vec3>& pos, float lineWidth, float uvScale, bool flipY,
                                    bool closed, LineOffset Loffset) {
    Mesh m;
    const size_t n = pos.size();
    if (n < 2) return m;
    for (int s = 0; s + 1 < static_cast<int>(n); ++s) {
        const int v = 2 * s;
        m.triangles.insert(m.triangles.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
    }
    std::vector<float> length(n, 0);
    for (size_t i = 1; i < n; ++i) length[i] = length[i - 1] + (pos[i] - pos[i - 1]).Length();
    const float total = length[n - 1];
    // Rounding the length to a whole number lets a closed ring end on a whole repeat when uvScale
    // is whole: length 3.6 at scale 3 gives 12 repeats.
    const float repeats = std::floor(total + 0.5f) * uvScale;
    // Seeding with the last segment's normal, and aiming the last point at pos[1], gives both ends
    // of a ring the same offset, so the seam closes.
    Vec3 prevNormal = closed ? Normal(pos[n - 1] - pos[n - 2]) : Vec3{};
    for (size_t i = 0; i < n; ++i) {
        Vec3 d;
        if (i + 1 < n) d = pos[i + 1] - pos[i];
        else if (closed) d = pos[1] - pos[i];
        else d = pos[i] - pos[i - 1];
        const Vec3 N = Normal(d);
        const Vec3 mid = Unit(prevNormal + N);
        const Vec3 p = pos[i];
        Vec3 lo, hi;
        if (Loffset == LineOffset::Centered) {
            // Dividing by the sine of the angle between segment and mitre keeps the strip's width
            // constant through a corner. For width 0.15, a right angle gives 0.075 / 0.707 ≈
            // 0.106, a straight run 0.075.
            const float cosA = Dot(Unit(d), mid);
            const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
            // A corner that folds back (or a point repeated) has no mitre: offset sideways.
            const Vec3 offset = sinA > 0.01f && mid.Length() > 0.5f ? mid * (lineWidth * 0.5f / sinA)
                                                                    : N * (lineWidth * 0.5f);
            lo = p - offset;
            hi = p + offset;
        } else {
            // One edge stays on the path and the whole width goes to one side: against the normal
            // for Inner, along it for Outer.
            const Vec3 offset = (mid.Length() > 0.5f ? mid : N) * lineWidth;
            lo = Loffset == LineOffset::Inner ? p - offset : p;
            hi = Loffset == LineOffset::Inner ? p : p + offset;
        }
        const float u = total > kEpsilon ? repeats * length[i] / total : 0;
        m.vertices.push_back(lo);
        m.vertices.push_back(hi);
        m.uv.push_back({u, flipY ? 1.0f : 0.0f});
        m.uv.push_back({u, flipY ? 0.0f : 1.0f});
        prevNormal = N;
    }
    return m;
}
