// The stage screen drawn by the software renderer is the same, pixel for pixel, with each of
// its shortcuts on or off: a sprite drawn at another size scaled on every copy or kept
// scaled once; texts and tinted sprites drawn by SDL or straight onto the screen; a text's
// texels picked on every draw or kept picked; opaque sprites blended or copied; the leading
// renderables that did not change drawn again or put back from the picture kept after them.
#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlDrawContext.h"
#include "stages/DataManager.h"
#include "support/BoardTestScene.h"
#include "support/SurfacePixels.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/Popup_Manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testsupport::DifferentPixels;

// Stage 1 at 540 x 960: the goal popup over the board, four frames mid-cascade and the
// board at rest; `compare` draws and compares each of them (`step` moves the scene on a
// frame without drawing it).
using Compare = std::function<void(engine::RenderSystem&, engine::SdlDrawContext&, const std::function<void()>& step,
                                   const char* when)>;
void WalkStageOne(const Compare& compare) {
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
    const std::function<void()> step = [&] { scene.engine().Step(); };
    scene.engine().StepUntil([] { return false; }, 30);
    compare(render, ctx, step, "goal popup");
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
        compare(render, ctx, step, "cascade");
    }
    ASSERT_TRUE(scene.RunUntilSettled());
    compare(render, ctx, step, "at rest");
}

// Each way of drawing faster, switched off and on: the same screens, and it was used.
TEST(StageScreenPixels, EachShortcutDrawsTheSameScreens) {
    struct Shortcut {
        const char* name;
        void (engine::SdlDrawContext::*set)(bool);
        std::function<size_t(const engine::SdlDrawContext&)> used;
    };
    const Shortcut shortcuts[] = {
        {"sprites kept scaled", &engine::SdlDrawContext::SetScaledCopies,
         [](const engine::SdlDrawContext& c) { return c.scaledCopyCount(); }},
        {"texts drawn directly", &engine::SdlDrawContext::SetDirectText,
         [](const engine::SdlDrawContext& c) { return static_cast<size_t>(c.directTextDraws()); }},
        {"texts' texels kept picked", &engine::SdlDrawContext::SetPickedTexts,
         [](const engine::SdlDrawContext& c) { return static_cast<size_t>(c.pickedTextDraws()); }},
        {"tinted sprites drawn directly", &engine::SdlDrawContext::SetDirectTint,
         [](const engine::SdlDrawContext& c) { return static_cast<size_t>(c.directTintDraws()); }},
        {"opaque sprites copied", &engine::SdlDrawContext::SetOpaqueCopies,
         [](const engine::SdlDrawContext& c) { return static_cast<size_t>(c.opaqueDrawCount()); }},
        {"triangles filled directly", &engine::SdlDrawContext::SetDirectTriangles,
         [](const engine::SdlDrawContext& c) { return static_cast<size_t>(c.directTriangleDraws()); }},
    };
    for (const Shortcut& shortcut : shortcuts) {
        SCOPED_TRACE(shortcut.name);
        WalkStageOne([&](engine::RenderSystem& render, engine::SdlDrawContext& ctx, const std::function<void()>&,
                         const char* when) {
            // Every item drawn each frame (none put back from a kept picture).
            render.keepLeadingItems = false;
            (ctx.*shortcut.set)(false);
            render.DrawFrame();
            const engine::Image without = render.ReadScreen();
            (ctx.*shortcut.set)(true);
            render.DrawFrame(); // a sprite's scaled size seen once
            render.DrawFrame(); // and kept
            EXPECT_GT(shortcut.used(ctx), 0u) << when;
            EXPECT_EQ(DifferentPixels(without, render.ReadScreen()), 0) << when;
        });
    }
}

TEST(StageScreenPixels, LeadingRenderablesPutBackDrawTheSameScreens) {
    WalkStageOne([](engine::RenderSystem& render, engine::SdlDrawContext&, const std::function<void()>& step,
                    const char* when) {
        render.keepLeadingItems = true;
        render.DrawFrame();
        step();
        render.DrawFrame(); // the picture kept after what stayed the same
        step();
        render.DrawFrame(); // put back, the rest drawn over it
        const int restored = render.stats().restored;
        const engine::Image putBack = render.ReadScreen();
        render.keepLeadingItems = false;
        render.DrawFrame();
        EXPECT_GT(restored, 0) << when;
        EXPECT_EQ(render.stats().restored, 0) << when;
        EXPECT_EQ(DifferentPixels(render.ReadScreen(), putBack), 0) << when;
    });
}

} // namespace
