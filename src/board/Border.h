#pragma once
#include "board/ListMeshInfo.h"
#include "board/Point.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <optional>
#include <vector>

// The rounded frame along the edges of the board's existing cells: around every group of
// cells and around every hole enclosed by them. Built once per stage from the cells that
// have a full floor, as one mesh of textured line strips.
//
// What callers may rely on:
// - Outline space: cell (x, y) is centred on (x, y) × blockSize, rows growing downwards;
//   the scene places and turns the outline object over the board.
// - Every strip is a closed ring of quads: n ring points (the first repeated last) give 2n
//   vertices and 6(n - 1) indices. Outer rings come first, then holes, in label order.
// - Degenerate input never divides by zero: an empty cell list gives an empty mesh, a
//   zero-length ring gets texture u 0, a corner that folds back on itself takes a plain
//   side offset instead of a mitre.
class Border : public engine::Component {
public:
    enum class LineOffset { Centered = 0, Inner = 1, Outer = 2 };

    struct Mesh {
        std::vector<engine::Vec3> vertices;
        std::vector<engine::Vec2> uv;
        std::vector<int> triangles;
    };

    Mesh mesh;
    float BlockPixel = 1;
    float round = 7;
    float lineWidth = 15;
    float lineUVScale = 3;

    // Replaces the outline by the one of `data` and hands it to the mesh renderer on this
    // object, if there is one (white, textured by the renderer's sprite).
    void SetBorderMesh(const std::vector<Point>& data);

    static Mesh CreateBorderMesh(const std::vector<Point>& data, float blockSize, float round, float lineWidth,
                                 float lineUVScale);
    static int ConnectedComponentLabeling(ListMeshInfo& data, bool dir8);
    static std::optional<std::vector<Point>> DetectingMarchingSquares(const ListMeshInfo& data, int label);
    static int CheckMarchingSquare(const ListMeshInfo& data, int x, int y, int label);
    static std::vector<engine::Vec3> MakeRound(const std::vector<engine::Vec3>& vec, float radius);
    static Mesh CreateLineMesh(const std::vector<engine::Vec3>& pos, float lineWidth, float uvScale, bool flipY,
                               bool closed, LineOffset Loffset);
};
