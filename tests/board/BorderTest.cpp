#include "board/Board.h"
#include "board/Border.h"
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGroup.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Cells drawn as rows: '#' a cell with a floor, anything else none.
std::vector<Point> Cells(const std::vector<std::string>& rows) {
    std::vector<Point> out;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x)
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') out.emplace_back(x, y);
    return out;
}

Border::Mesh Build(const std::vector<Point>& cells) { return Border::CreateBorderMesh(cells, 0.72f, 0.2f, 0.08f, 3); }

bool AllFinite(const Border::Mesh& m) {
    for (const auto& v : m.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    for (const auto& t : m.uv)
        if (!std::isfinite(t.x) || !std::isfinite(t.y)) return false;
    return true;
}

// A ring of k corners and s straight points has 3k + s + 1 points once rounded (the first
// repeated last): two vertices a point, six indices a segment.
struct OutlineCase {
    const char* name;
    std::vector<std::string> rows;
    int vertices;
    int indices;
};

class BorderOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(BorderOutline, VertexAndIndexCounts) {
    const OutlineCase& c = GetParam();
    const Border::Mesh m = Build(Cells(c.rows));
    EXPECT_EQ(static_cast<int>(m.vertices.size()), c.vertices) << c.name;
    EXPECT_EQ(static_cast<int>(m.triangles.size()), c.indices) << c.name;
    EXPECT_EQ(m.uv.size(), m.vertices.size()) << c.name;
    for (int t : m.triangles) {
        EXPECT_GE(t, 0) << c.name;
        EXPECT_LT(t, static_cast<int>(m.vertices.size())) << c.name;
    }
    EXPECT_TRUE(AllFinite(m)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BorderOutline,
    ::testing::Values(
        // Four corners: 13 ring points.
        OutlineCase{"one cell", {"#"}, 26, 72},
        // 36 corners of cells along the edge, 4 of them rounded: 45 ring points, no hole.
        OutlineCase{"full board", std::vector<std::string>(9, "#########"), 90, 264},
        // The outer ring (21 points) and the hole's ring (13 points).
        OutlineCase{"enclosed hole", {"###", "#.#", "###"}, 42 + 26, 120 + 72},
        // An empty cell open to the grid's edge is outside, not a hole: 8 corners, 4 straight.
        OutlineCase{"notch at the edge", {"#.#", "###"}, 2 * (3 * 8 + 4 + 1), 6 * (3 * 8 + 4)},
        // Columns 0 to 2 are empty but still part of the grid, as outside.
        OutlineCase{"cells from column 3", {"...###", "...###"}, 42 - 2 * 2, 120 - 6 * 2},
        // Two cells meeting at a corner are one region; its ring turns at every point.
        OutlineCase{"diagonal pair", {"#.", ".#"}, 50, 144}));

TEST(Border, DiagonalCellsGiveOneOutlineThroughTheSharedCorner) {
    ListMeshInfo grid;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) grid.push_back({x, y, x == y, 0});
    EXPECT_EQ(Border::ConnectedComponentLabeling(grid, true), 1);
    const auto ring = Border::DetectingMarchingSquares(grid, 1);
    ASSERT_TRUE(ring.has_value());
    const std::vector<Point> expected{{-1, -1}, {0, -1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {-1, 0}, {-1, -1}};
    EXPECT_EQ(*ring, expected);
    // Joined only through sides they are two regions.
    for (auto& m : grid) m.Label = 0;
    EXPECT_EQ(Border::ConnectedComponentLabeling(grid, false), 2);
}

TEST(Border, LabellingJoinsARegionThatMeetsFromTwoSides) {
    // A U: its arms get labels of their own until the bottom row joins them.
    ListMeshInfo grid;
    const std::vector<std::string> rows{"#.#", "#.#", "###"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) grid.push_back({x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#', 0});
    Border::ConnectedComponentLabeling(grid, false);
    for (const auto& m : grid)
        if (m.Exist) EXPECT_EQ(m.Label, 1) << m.x << "," << m.y;
}

TEST(Border, RingsAreRoundedOnlyAtCornersAndTheTextureRepeatsWholeTimes) {
    const std::vector<engine::Vec3> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    const auto round = Border::MakeRound(square, 0.5f);
    ASSERT_EQ(round.size(), 13u);
    EXPECT_EQ(round.front(), round.back());
    // The first corner, cut from its neighbour on the ring before to the one after.
    EXPECT_NEAR(round[0].y, 0.5f, 1e-5f);
    EXPECT_NEAR(round[2].x, 0.5f, 1e-5f);
    const std::vector<engine::Vec3> straight{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    EXPECT_EQ(Border::MakeRound(straight, 0.5f)[1], (engine::Vec3{1, 0, 0}));

    const auto strip = Border::CreateLineMesh(round, 0.1f, 3, false, true, Border::LineOffset::Centered);
    const float total = strip.uv.back().x;
    EXPECT_NEAR(total, std::floor(total + 0.5f), 1e-4f);
    EXPECT_FLOAT_EQ(strip.uv[0].y, 0);
    EXPECT_FLOAT_EQ(strip.uv[1].y, 1);
    // A straight run's strip is as wide as the line.
    const auto run = Border::CreateLineMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.1f, 1, false, false,
                                            Border::LineOffset::Centered);
    EXPECT_NEAR((run.vertices[3] - run.vertices[2]).Length(), 0.1f, 1e-5f);
}

// A ring that folds back on itself or repeats a point, and a ring of no length, would divide
// by a zero sine or a zero length.
TEST(Border, DegenerateRingsStayFinite) {
    const std::vector<std::vector<engine::Vec3>> rings{
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& ring : rings)
        for (auto offset : {Border::LineOffset::Centered, Border::LineOffset::Inner, Border::LineOffset::Outer}) {
            EXPECT_TRUE(AllFinite(Border::CreateLineMesh(ring, 0.1f, 3, false, true, offset)));
            EXPECT_TRUE(AllFinite(Border::CreateLineMesh(Border::MakeRound(ring, 0.2f), 0.1f, 3, true, true, offset)));
        }
    EXPECT_TRUE(Build({}).vertices.empty());
}

} // namespace

namespace {
// The stage set-up outlines the cells with a full floor: a hole in the middle gives the
// outline its second ring, and the renderer on the outline's object gets the mesh.
TEST(Border, StageSetUpOutlinesTheFloorCells) {
    testsupport::BoardTestScene scene;
    std::vector<std::string> rows(9, ".........");
    rows[4][4] = '#';
    scene.Start(testsupport::MakeStage(rows));
    MatchManager& m = scene.mgr();
    ASSERT_EQ(m.Showboards.size(), 80u);
    Border* border = m.m_Border.Get();
    ASSERT_NE(border, nullptr);
    // The full board's ring and the hole's ring.
    EXPECT_EQ(border->mesh.vertices.size(), 90u + 26u);
    auto* renderer = border->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->vertices().size(), border->mesh.vertices.size());
    EXPECT_EQ(renderer->indices(), border->mesh.triangles);
    // The outline's space lies over the cells: the hole's ring surrounds the middle cell.
    // (The ring's last pair repeats its first.)
    engine::Vec3 sum;
    for (size_t i = 90; i + 2 < renderer->vertices().size(); ++i)
        sum += renderer->transform().TransformPoint(renderer->vertices()[i].position);
    const engine::Vec3 centre = sum * (1.0f / 24);
    EXPECT_NEAR(centre.x, scene.cell(4, 4)->GetBoardPos().x, 0.02f);
    EXPECT_NEAR(centre.y, scene.cell(4, 4)->GetBoardPos().y, 0.02f);
}

// The field draws only inside the rectangle of its cells: a piece one cell above the top
// row, where new pieces enter, is hidden; every cell is inside.
TEST(Border, TheFieldIsClippedToItsCells) {
    testsupport::BoardTestScene scene;
    std::vector<std::string> rows(9, ".........");
    rows[0] = rows[1] = "#########";
    scene.Start(testsupport::MakeStage(rows));
    const auto* group = scene.mgr().GameField->GetComponent<engine::RenderGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->clipping);
    auto inside = [&](engine::Vec3 local) {
        return std::fabs(local.x - group->clipCenter.x) <= group->clipSize.x / 2 &&
               std::fabs(local.y - group->clipCenter.y) <= group->clipSize.y / 2;
    };
    for (int y = 2; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_TRUE(inside(scene.cell(x, y)->transform().localPosition())) << x << y;
    const engine::Vec3 top = scene.cell(4, 2)->transform().localPosition();
    EXPECT_FALSE(inside(top + engine::Vec3{0, 0.72f * 0.75f, 0}));
}
} // namespace
