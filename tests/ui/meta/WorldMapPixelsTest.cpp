// The world map's stage list scrolled from the first stage to the last and drawn by the
// software renderer is the same, pixel for pixel, with each way of drawing faster on or off:
// its backboards, buttons, stars, locks, numbers and gates, the scenery and the bars.
#include "engine/Engine.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlDrawContext.h"
#include "engine/ui/UIScrollView.h"
#include "shell/GameManager.h"
#include "support/MainTestScene.h"
#include "support/SurfacePixels.h"
#include "ui/meta/StageItemManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::MainTestScene;

using testsupport::DifferentPixels;

TEST(WorldMapPixels, EachShortcutDrawsTheSameScreensAcrossTheWholeScroll) {
    // An afternoon: no gift popup dims the map.
    MainTestScene scene{testsupport::UtcTime(2026, 12, 27, 15)};
    MainTestScene::StoreReturningRecord(150);
    scene.Build();
    engine::HeadlessBackend backend(540, 960);
    ASSERT_TRUE(backend.ok());
    auto& render = scene.engine().System<engine::RenderSystem>();
    render.SetBackend(&backend);
    for (int i = 0; i < 1000 && !(GameManager::Instance() && !GameManager::Instance()->isStarting() &&
                                  GameManager::Instance()->GetGameState() == GAMESTATE::WorldMap);
         ++i)
        scene.engine().Step();
    StageItemManager* list = StageItemManager::Instance();
    ASSERT_TRUE(list && list->m_Scroll);
    render.drawEveryFrame = false;
    render.keepLeadingItems = false; // every item drawn each time
    engine::SdlDrawContext& ctx = backend.context();

    struct Shortcut {
        const char* name;
        void (engine::SdlDrawContext::*set)(bool);
        int (engine::SdlDrawContext::*used)() const;
    };
    const Shortcut shortcuts[] = {
        {"texts' texels kept picked", &engine::SdlDrawContext::SetPickedTexts, &engine::SdlDrawContext::pickedTextDraws},
        {"texts drawn directly", &engine::SdlDrawContext::SetDirectText, &engine::SdlDrawContext::directTextDraws},
        {"sprites blended directly", &engine::SdlDrawContext::SetDirectBlend, &engine::SdlDrawContext::directBlendDraws},
        {"opaque sprites copied", &engine::SdlDrawContext::SetOpaqueCopies, &engine::SdlDrawContext::opaqueDrawCount},
        {"triangles filled directly", &engine::SdlDrawContext::SetDirectTriangles,
         &engine::SdlDrawContext::directTriangleDraws},
    };
    int used[std::size(shortcuts)] = {};
    const float first = list->minPosition(), last = list->maxPosition();
    for (int step = 0; step <= 8; ++step) {
        list->m_Scroll->MoveTo(first + (last - first) * static_cast<float>(step) / 8);
        scene.engine().Step();
        for (size_t k = 0; k < std::size(shortcuts); ++k) {
            const Shortcut& s = shortcuts[k];
            SCOPED_TRACE(std::string(s.name) + " at step " + std::to_string(step));
            (ctx.*s.set)(false);
            render.DrawFrame();
            const engine::Image without = render.ReadScreen();
            (ctx.*s.set)(true);
            render.DrawFrame(); // what is kept on a second use
            render.DrawFrame();
            used[k] += (ctx.*s.used)();
            EXPECT_EQ(DifferentPixels(without, render.ReadScreen()), 0);
        }
    }
    for (size_t k = 0; k < std::size(shortcuts); ++k) EXPECT_GT(used[k], 0) << shortcuts[k].name;
}

} // namespace
