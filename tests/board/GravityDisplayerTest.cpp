#include "board/Board.h"
#include "board/GravityDisplayer.h"
#include "board/MatchManager.h"
#include "board/BoardSprites.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;

engine::SpriteRenderer* Arrow(const BoardTestScene& scene, int x, int y) {
    GravityDisplayer* g = scene.cell(x, y)->m_GravityDisplayer.Get();
    return g ? g->target.Get() : nullptr;
}

// The first time each row's arrow in column x shows, from now on (-1: never within `frames`).
std::vector<double> FirstShown(BoardTestScene& scene, int x, int frames) {
    std::vector<double> at(9, -1);
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < 9; ++y)
            if (at[static_cast<size_t>(y)] < 0 && Arrow(scene, x, y)->color().a > 0)
                at[static_cast<size_t>(y)] = engine::Time::time;
        scene.engine().Step();
    }
    return at;
}

TEST(GravityArrows, FromStage31AWaveRunsDownEveryColumnAtTheFirstWait) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows()), 31);
    const std::vector<double> at = FirstShown(scene, 4, 240);
    for (int y = 0; y < 9; ++y) ASSERT_GE(at[static_cast<size_t>(y)], 0) << "row " << y;
    for (int y = 1; y < 9; ++y) {
        const double gap = at[static_cast<size_t>(y)] - at[static_cast<size_t>(y - 1)];
        EXPECT_NEAR(gap, 0.12, 0.02) << "row " << y;
    }
    // Each hand-over waits for the first frame past 0.12 s.
    EXPECT_NEAR(at[8] - at[0], 8 * 0.12, 8 / 60.0);
    // Every arrow ends transparent, back where it started.
    scene.engine().StepUntil([] { return false; }, 60);
    for (int y = 0; y < 9; ++y) EXPECT_FLOAT_EQ(Arrow(scene, 4, y)->color().a, 0) << y;
}

TEST(GravityArrows, StagesUpTo30NeverShowThem) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows()), 30);
    const std::vector<double> at = FirstShown(scene, 4, 240);
    for (double t : at) EXPECT_LT(t, 0);
}

// A column fed from below: its arrows take the D sprite and slide up, the wave running
// from the bottom row to the top; any arrow not pointing down turns the default off.
TEST(GravityArrows, AColumnFedFromBelowShowsUpwardArrowsFromTheBottom) {
    BoardTestScene scene;
    Stage stage = testsupport::MakeStage(testsupport::FixedRows());
    std::vector<std::string> dirs(9, "UUUUUUUUU");
    for (auto& row : dirs) row[4] = 'D';
    testsupport::SetDirs(stage, dirs);
    GravityDisplayer::useDefaultGravity = true;
    scene.Start(stage, 40);
    ASSERT_TRUE(scene.engine().StepUntil([&] { return Arrow(scene, 4, 8)->color().a > 0; }, 240));
    EXPECT_EQ(Arrow(scene, 4, 8)->sprite(), BoardSprites::ArrowD);
    EXPECT_FALSE(GravityDisplayer::useDefaultGravity);
    scene.engine().StepUntil([] { return false; }, 20);
    EXPECT_GT(Arrow(scene, 4, 8)->transform().localPosition().y, 0);
    EXPECT_GT(Arrow(scene, 4, 7)->color().a, 0);
    EXPECT_FLOAT_EQ(Arrow(scene, 4, 0)->color().a, 0);
}

} // namespace
