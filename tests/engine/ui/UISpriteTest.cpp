#include "../render/RenderTestScene.h"

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

namespace {

using engine::FillMethod;
using engine::GameObject;
using engine::UISprite;
using namespace rendertest;

// A UI root whose design size is the 90 x 160 screen: one local unit is one pixel, the
// origin is the screen's centre (45, 80 from the top).
class UIScene : public RenderScene {
protected:
    engine::UIRoot* root = nullptr;
    void SetUp() override {
        RenderScene::SetUp();
        root = engine::UIRoot::Create("UI Root", 90, 160);
    }
    UISprite* Widget(const std::string& sprite, engine::Vec3 local, float w, float h, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(sprite, parent ? parent : &root->transform());
        go->transform().SetLocalPosition(local);
        go->transform().SetLocalScale({1, 1, 1});
        auto* s = go->AddComponent<UISprite>(sprite);
        s->SetSize(w, h);
        return s;
    }
    // Share of lit pixels in a box of the screen (rows from the top).
    static float Lit(const engine::Image& img, int x0, int y0, int x1, int y1) {
        int lit = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all)
                if (img.At(x, y).r > 0.5f) ++lit;
        return all ? static_cast<float>(lit) / all : 0;
    }
};

TEST_F(UIScene, WidgetsArePlacedInDesignPixels) {
    auto* s = Widget("t_red", {10, 20, 0}, 20, 10);
    auto img = Frame();
    EXPECT_TRUE(Near(img.At(55, 60), kRed));  // centre (45 + 10, 80 - 20)
    EXPECT_TRUE(Near(img.At(64, 56), kRed));
    EXPECT_TRUE(Near(img.At(66, 60), kBlack));
    s->pivot = engine::UIWidget::Pivot::BottomLeft;
    img = Frame();
    EXPECT_TRUE(Near(img.At(56, 58), kRed)); // now spans x 55..75, y 50..60 from the top
    EXPECT_TRUE(Near(img.At(53, 58), kBlack));
}

struct FillCase {
    const char* name;
    FillMethod method;
    bool invert;
    float amount;
    float leftLit, rightLit, topLit, bottomLit; // shares of each half of the widget
};

TEST_F(UIScene, FillAmountShowsThatShareOfTheSprite) {
    const FillCase cases[] = {
        {"horizontal half", FillMethod::Horizontal, false, 0.5f, 1, 0, 0.5f, 0.5f},
        {"horizontal half inverted", FillMethod::Horizontal, true, 0.5f, 0, 1, 0.5f, 0.5f},
        {"vertical half", FillMethod::Vertical, false, 0.5f, 0.5f, 0.5f, 0, 1},
        {"radial half", FillMethod::Radial360, false, 0.5f, 0, 1, 0.5f, 0.5f},
        {"radial half inverted", FillMethod::Radial360, true, 0.5f, 1, 0, 0.5f, 0.5f},
        {"horizontal full", FillMethod::Horizontal, false, 1, 1, 1, 1, 1},
        {"horizontal empty", FillMethod::Horizontal, false, 0, 0, 0, 0, 0},
        {"no fill ignores amount", FillMethod::None, false, 0.25f, 1, 1, 1, 1},
    };
    // A 40 x 40 widget at the centre: pixels 25..65 across, 60..100 down.
    auto* s = Widget("t_red", {0, 0, 0}, 40, 40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s->fillMethod = c.method;
        s->fillInvert = c.invert;
        s->SetFillAmount(c.amount);
        const auto img = Frame();
        EXPECT_NEAR(Lit(img, 25, 60, 45, 100), c.leftLit, 0.06f);
        EXPECT_NEAR(Lit(img, 45, 60, 65, 100), c.rightLit, 0.06f);
        EXPECT_NEAR(Lit(img, 25, 60, 65, 80), c.topLit, 0.06f);
        EXPECT_NEAR(Lit(img, 25, 80, 65, 100), c.bottomLit, 0.06f);
    }
    s->SetFillAmount(3);
    EXPECT_FLOAT_EQ(s->fillAmount(), 1);
    s->SetFillAmount(-1);
    EXPECT_FLOAT_EQ(s->fillAmount(), 0);
}

TEST_F(UIScene, InterfaceDrawsOverTheWorldAndOnlyThroughTheUiCamera) {
    Sprite("t_green", {0, 0, -5}); // the world, nearer than anything
    Widget("t_red", {0, 0, 0}, 10, 10);
    auto img = Frame();
    EXPECT_TRUE(Near(img.At(45, 80), kRed));
    EXPECT_TRUE(Near(img.At(45, 86), kGreen)); // the world around it still shows
    // Without the UI camera the interface is not drawn by the world camera.
    root->uiCamera()->SetEnabled(false);
    img = Frame();
    EXPECT_TRUE(Near(img.At(45, 80), kGreen));
}

TEST_F(UIScene, PanelDepthBeatsWidgetDepth) {
    GameObject* back = GameObject::Create("back panel", &root->transform());
    auto* backPanel = back->AddComponent<engine::UIPanel>();
    GameObject* front = GameObject::Create("front panel", &root->transform());
    auto* frontPanel = front->AddComponent<engine::UIPanel>();
    backPanel->SetDepth(1);
    frontPanel->SetDepth(2);
    auto* high = Widget("t_red", {0, 0, 0}, 20, 20, &back->transform());
    high->SetDepth(100);
    Widget("t_blue", {0, 0, 0}, 20, 20, &front->transform())->SetDepth(0);
    auto img = Frame();
    EXPECT_TRUE(Near(img.At(45, 80), kBlue));
    backPanel->SetDepth(3);
    img = Frame();
    EXPECT_TRUE(Near(img.At(45, 80), kRed));
    // Within a panel the widget depth orders.
    Widget("t_green", {0, 0, 0}, 20, 20, &back->transform())->SetDepth(101);
    img = Frame();
    EXPECT_TRUE(Near(img.At(45, 80), kGreen));
}

TEST_F(UIScene, PanelAlphaFadesAndClippingCuts) {
    GameObject* p = GameObject::Create("panel", &root->transform());
    auto* panel = p->AddComponent<engine::UIPanel>();
    Widget("t_white", {0, 0, 0}, 40, 40, &p->transform());
    panel->SetPanelAlpha(0.5f);
    auto img = Frame();
    EXPECT_NEAR(img.At(45, 80).r, 0.5f, 0.02f);
    // A nested panel fades again.
    GameObject* inner = GameObject::Create("inner", &p->transform());
    inner->AddComponent<engine::UIPanel>()->SetColor({1, 1, 1, 0.5f});
    Widget("t_white", {0, 30, 0}, 10, 10, &inner->transform());
    img = Frame();
    EXPECT_NEAR(img.At(45, 50).r, 0.25f, 0.02f);

    panel->SetPanelAlpha(1);
    panel->SetClipping({0, 0}, {20, 20}); // only the middle 20 x 20
    img = Frame();
    EXPECT_TRUE(Near(img.At(45, 80), kWhite));
    EXPECT_TRUE(Near(img.At(45 + 15, 80), kBlack));
    EXPECT_TRUE(Near(img.At(45, 50), kBlack)); // the inner widget lies outside the clip
    panel->SetPanelAlpha(0);
    img = Frame();
    EXPECT_TRUE(Near(img.At(45, 80), kBlack));
}

TEST_F(UIScene, SlicedSpritesKeepTheirBorderWhenStretched) {
    // 8 x 8: a red frame of 2 pixels around blue.
    auto& lib = engine::SpriteLibrary::Instance();
    lib.Register("t_frame", 8, 8, [](engine::SpritePainter& p) {
        p.Clear(kRed);
        p.Fill(engine::SpritePainter::Shape::RoundedRect(2, 2, 4, 4, 0), kBlue);
    });
    lib.SetBorder("t_frame", 2, 2, 2, 2);
    auto* s = Widget("t_frame", {0, 0, 0}, 40, 20); // pixels 25..65 across, 70..90 down
    s->sliced = true;
    auto img = Frame();
    EXPECT_TRUE(Near(img.At(26, 80), kRed));
    EXPECT_TRUE(Near(img.At(28, 80), kBlue));
    EXPECT_TRUE(Near(img.At(62, 80), kBlue));
    EXPECT_TRUE(Near(img.At(63, 80), kRed));
    EXPECT_TRUE(Near(img.At(45, 70), kRed));
    EXPECT_TRUE(Near(img.At(45, 72), kBlue));
    // Stretched simply, the border grows with the widget: 5 pixels across.
    s->sliced = false;
    img = Frame();
    EXPECT_TRUE(Near(img.At(28, 80), kRed));
}

TEST_F(UIScene, MakePixelPerfectTakesTheSpritePixels) {
    auto* s = Widget("t_red", {0, 0, 0}, 1, 1);
    s->MakePixelPerfect();
    EXPECT_FLOAT_EQ(s->width, 8);
    EXPECT_FLOAT_EQ(s->height, 8);
}

} // namespace
