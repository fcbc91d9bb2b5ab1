/*
 * Runs four small UI components on a live engine: which side the root fits, how wide grid cells
 * become, where a cover over empty board rows lies, and when a label's text joins a list. Three of
 * the tests build an inactive object, add the component, set its inputs and then activate it,
 * since activation does the first layout. Later changes take effect through an engine step for the
 * grid and a second activation for the cover and the list.
 */
#include "board/MatchManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "shell/GameManager.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITextList.h"
#include "support/BoardTestScene.h"
#include "ui/ingame/AddUITextList.h"
#include "ui/ingame/FitController.h"
#include "ui/ingame/GridResizer.h"
#include "ui/ingame/UIBlock.h"

#include <gtest/gtest.h>

namespace {

TEST(FitControllerTest, FitsTheHeightOnlyOnAnExactlyListedRatio) {
    struct Case {
        int w, h;
        bool fitHeight;
    };
    // 768x1024 and 1536x2048 both reduce to the listed 3:4, so the height is fitted. 540x960 is
    // 9:16, which is not listed, and 767x1024 misses 3:4 by one pixel, so both fit the width.
    const Case cases[] = {{768, 1024, true}, {1536, 2048, true}, {540, 960, false}, {767, 1024, false}};
    engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Create("UI Root");
    go->AddComponent<engine::UIRoot>();
    auto* fit = go->AddComponent<FitController>();
    fit->m_ListPPI_Ratio = {{3, 4}, {2, 3}};
    for (const Case& c : cases) {
        fit->Fit(c.w, c.h);
        EXPECT_EQ(fit->uiroot->fitHeight, c.fitHeight) << c.w << "x" << c.h;
        EXPECT_EQ(fit->uiroot->fitWidth, !c.fitHeight) << c.w << "x" << c.h;
    }
}

TEST(GridResizerTest, SpreadsActiveChildrenAndRespreadsWhenOneHides) {
    engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Create("Grid");
    go->SetActive(false);
    auto* grid = go->AddComponent<engine::UIGrid>();
    std::vector<engine::GameObject*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(engine::GameObject::Create("c", &go->transform()));
    kids[3]->SetActive(false);
    kids[4]->SetActive(false);
    auto* resizer = go->AddComponent<GridResizer>();
    resizer->MaxSize = {500, 0};
    resizer->ObjectSize = {100, 0};
    resizer->Padding = 10;
    go->SetActive(true);
    // A row of n needs n * (100 + 10) + 10. Three need 340, so the spare 160 is shared three ways
    // and each cell grows by 53.3.
    EXPECT_NEAR(grid->cellWidth, 110 + (500 - 340) / 3.0f, 1e-3); // 3 shown: about 163.3
    kids[3]->SetActive(true);
    kids[4]->SetActive(true);
    // No activation of the grid follows the change of children, so the resizer needs a frame to
    // notice it.
    engine.Step();
    EXPECT_NEAR(grid->cellWidth, 110, 1e-3); // 5 need 560 > 500: no spare width
    kids[0]->SetActive(false);
    engine.Step();
    EXPECT_NEAR(grid->cellWidth, 110 + (500 - 450) / 4.0f, 1e-3);
    for (auto* k : kids) k->SetActive(false);
    engine.Step();
    EXPECT_NEAR(grid->cellWidth, 110, 1e-3); // none shown: no division by zero
}

TEST(UIBlockTest, EmptyTopRowsMoveTheTopCoverDown) {
    testsupport::BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows()));
    engine::GameObject* go = engine::GameObject::Create("UIBlock");
    go->SetActive(false);
    auto* block = go->AddComponent<UIBlock>();
    auto make = [&](const char* name) {
        auto* s = engine::GameObject::Create(name, &go->transform())->AddComponent<engine::UISprite>();
        s->SetSize(100, 40);
        return s;
    };
    block->Top_spr = make("Top");
    block->Bottom_spr = make("Bottom");
    go->SetActive(true);
    const float top0 = block->Top_spr->transform().position().y;
    const float bottom0 = block->Bottom_spr->transform().position().y;
    EXPECT_GT(top0, bottom0);
    // The cover is placed on activation, so the block is switched off and on around the new count;
    // no engine step runs here.
    go->SetActive(false);
    scene.mgr().TopEmptyCnt = 2;
    go->SetActive(true);
    const float top2 = block->Top_spr->transform().position().y;
    GameManager* gm = GameManager::Instance();
    // Two rows are 1.44 board units. Subtracting two converted points leaves a pure distance on
    // the UI side, free of any camera offset.
    const float twoRows = engine::Camera::Convert(*gm->MatchCamera, *gm->UICamera, {0, 1.44f, 0}).y -
                          engine::Camera::Convert(*gm->MatchCamera, *gm->UICamera, {0, 0, 0}).y;
    EXPECT_NEAR(top0 - top2, twoRows, 1e-4);
    EXPECT_EQ(block->Bottom_spr->transform().position().y, bottom0);
}

TEST(AddUITextListTest, EachShowingAddsTheTextOnce) {
    engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Create("List");
    go->SetActive(false);
    go->AddComponent<engine::Label>("Hello");
    auto* list = go->AddComponent<engine::UITextList>();
    go->AddComponent<AddUITextList>();
    go->SetActive(true);
    EXPECT_EQ(list->entries().size(), 1u);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(list->entries(), (std::vector<std::string>{"Hello", "Hello"}));
    EXPECT_EQ(list->scrollValue(), 0.0f);
}

} // namespace
