// The stage screen drawn by the software renderer is the same, pixel for pixel, whether a
// sprite drawn at another size is scaled on every copy or kept scaled once.
#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlDrawContext.h"
#include "stages/DataManager.h"
#include "support/BoardTestScene.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/Popup_Manager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int DifferentPixels(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++n;
    return n;
}

TEST(StageScreenPixels, KeptScaledCopiesDrawTheSameScreens) {
    testsupport::BoardTestScene scene(7);
    engine::HeadlessBackend backend(540, 960);
    ASSERT_TRUE(backend.ok());
    auto& render = scene.engine().System<engine::RenderSystem>();
    render.SetBackend(&backend);
    render.drawEveryFrame = false;
    auto record = DataManager::LoadStage(1, 0);
    ASSERT_TRUE(record.has_value());
    scene.Start(*record, 1);
    engine::SdlDrawContext& ctx = backend.context();
    auto compare = [&](const char* when) {
        ctx.SetScaledCopies(false);
        render.DrawFrame();
        const engine::Image scaledEachTime = render.ReadScreen();
        ctx.SetScaledCopies(true);
        render.DrawFrame(); // seen once
        render.DrawFrame(); // kept
        const engine::Image kept = render.ReadScreen();
        EXPECT_GT(ctx.scaledCopyCount(), 0u) << when;
        EXPECT_EQ(DifferentPixels(scaledEachTime, kept), 0) << when;
    };
    // The goal popup over the board, then the board mid-cascade, then at rest.
    scene.engine().StepUntil([] { return false; }, 30);
    compare("goal popup");
    testsupport::CloseGoalPopup();
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    auto cells = m.GetHintBoard();
    ASSERT_FALSE(cells.empty());
    auto targets = m.GetCanSwitching(cells.back());
    ASSERT_FALSE(targets.empty());
    scene.Drag(cells.back()->X(), cells.back()->Y(), targets.front()->X(), targets.front()->Y());
    for (int frame = 0; frame < 4; ++frame) {
        scene.engine().StepUntil([] { return false; }, 7);
        compare("cascade");
    }
    ASSERT_TRUE(scene.RunUntilSettled());
    compare("at rest");
}

} // namespace
