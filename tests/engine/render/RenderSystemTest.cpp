/*
 * Checks the path from scene objects to screen pixels: which renderables are drawn, in what order,
 * where, with what blending, and when a frame may be skipped. Most tests place solid sprites, draw
 * a frame and sample colours at world positions, while the render system's stats and frame counter
 * show what the pixels cannot. The scene's camera sees 10 units over 160 pixels, so a unit is 16
 * pixels and the view is about 5.6 units wide. Tests that reuse positions destroy their objects
 * and step before the next case.
 */
#include "RenderTestScene.h"

#include "engine/Log.h"
#include "engine/render/Label.h"
#include "engine/render/SdlDrawContext.h"
#include "engine/tween/TransformTweens.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using namespace rendertest;

class RenderSystemTest : public RenderScene {};

TEST_F(RenderSystemTest, SpritesLandWhereTheCameraSaysAndNowhereElse) {
    Sprite("t_red", {1, 2, 0});
    Sprite("t_blue", {-2, -3, 0});
    const auto img = Frame();
    ASSERT_EQ(img.width, 90);
    ASSERT_EQ(img.height, 160);
    EXPECT_TRUE(Near(At(img, {1, 2, 0}), kRed));
    EXPECT_TRUE(Near(At(img, {1.4f, 2.4f, 0}), kRed));  // inside the unit square
    EXPECT_TRUE(Near(At(img, {1.6f, 2, 0}), kBlack));   // just outside it
    EXPECT_TRUE(Near(At(img, {-2, -3, 0}), kBlue));
    EXPECT_TRUE(Near(At(img, {0, 0, 0}), kBlack));
    // World (1, 2) is pixel (45 + 16, 80 - 32) counted from the top.
    EXPECT_TRUE(Near(img.At(61, 48), kRed));
}

// First and second mean order of creation: the red sprite is made first and the green one second.
struct OrderCase {
    const char* name;
    float zFirst, zSecond;
    int orderFirst, orderSecond;
    bool secondOnTop;
};

TEST_F(RenderSystemTest, OverlapsFollowSortingOrderThenDepthThenCreation) {
    const OrderCase cases[] = {
        {"nearer z wins", 0, -1, 0, 0, true},
        {"farther z loses", -1, 0, 0, 0, false},
        {"sortingOrder beats z", -5, 5, 0, 1, true},
        {"lower sortingOrder loses despite nearer z", 5, -5, 1, 0, false},
        {"a tie keeps creation order", 0, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = Sprite("t_red", {0, 0, c.zFirst}, c.orderFirst);
        // Red covers x from -0.5 to 0.5 and green from -0.2 to 0.8, so the sample at 0.15 lies in
        // both and shows whichever was drawn last.
        auto* b = Sprite("t_green", {0.3f, 0, c.zSecond}, c.orderSecond);
        const auto img = Frame();
        EXPECT_TRUE(Near(At(img, {0.15f, 0, 0}), c.secondOnTop ? kGreen : kRed)) << Describe(At(img, {0.15f, 0, 0}));
        GameObject::Destroy(&a->gameObject());
        GameObject::Destroy(&b->gameObject());
        engine.Step();
    }
}

TEST_F(RenderSystemTest, InactiveDisabledAndClearSpritesDrawNothing) {
    auto* hidden = Sprite("t_red", {-2, 0, 0});
    hidden->gameObject().SetActive(false);
    auto* disabled = Sprite("t_red", {0, 0, 0});
    disabled->SetEnabled(false);
    auto* clear = Sprite("t_red", {2, 0, 0});
    clear->SetColor({1, 1, 1, 0});
    GameObject* parent = GameObject::Create("parent");
    auto* child = Sprite("t_red", {0, 3, 0});
    // The child stays active and enabled itself; the inactive parent alone has to hide it.
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    const auto img = Frame();
    for (Vec3 p : {Vec3{-2, 0, 0}, Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{0, 3, 0}}) EXPECT_TRUE(Near(At(img, p), kBlack));
    EXPECT_EQ(render.stats().renderables, 1); // only the clear one was asked to draw
}

TEST_F(RenderSystemTest, ColourTintsAndAlphaBlends) {
    Sprite("t_white", {-2, 0, 0})->SetColor({0, 1, 0, 1});
    // Half of white over the black background gives 0.5 in each channel.
    Sprite("t_white", {2, 0, 0})->SetColor({1, 1, 1, 0.5f});
    const auto img = Frame();
    EXPECT_TRUE(Near(At(img, {-2, 0, 0}), kGreen));
    EXPECT_TRUE(Near(At(img, {2, 0, 0}), {0.5f, 0.5f, 0.5f, 1}, 0.02f)) << Describe(At(img, {2, 0, 0}));
}

TEST_F(RenderSystemTest, BrighterThanWhiteAddsLight) {
    RegisterSolid("t_grey", {0.5f, 0.5f, 0.5f, 1});
    // 0.5 * 2 reaches full white. A tint cut to 1 before the multiplication would leave the sprite
    // at 0.5 grey.
    Sprite("t_grey", {0, 0, 0})->SetColor({2, 2, 2, 1});
    const auto img = Frame();
    EXPECT_TRUE(Near(At(img, {0, 0, 0}), {1, 1, 1, 1}, 0.03f)) << Describe(At(img, {0, 0, 0}));
}

TEST_F(RenderSystemTest, AdditiveSpritesAddTheirLightToWhatIsUnder) {
    using engine::BlendMode;
    // At the screen's 16 pixels a unit, the 16-pixel sprites are drawn at their own size (the
    // software renderer's direct copies), "t_white" scaled.
    engine::SpriteLibrary::Instance().Register("t_white16", 16, 16, {1, 1}, [](engine::SpritePainter& p) { p.Clear(kWhite); });
    engine::SpriteLibrary::Instance().Register("t_grey16", 16, 16, {1, 1},
                                               [](engine::SpritePainter& p) { p.Clear({0.5f, 0.5f, 0.5f, 1}); });
    // Each top sprite lies on a red one, so an additive result is red plus the tinted texture,
    // channel by channel and capped at 1: grey gives (1 + 0.5, 0.5, 0.5), shown as (1, 0.5, 0.5).
    struct Case {
        const char* what;
        const char* sprite;
        engine::Color tint;
        BlendMode blend;
        float turn;
        engine::Color expected;
    } cases[] = {
        {"plain covers", "t_white", kGreen, BlendMode::Alpha, 0, kGreen},
        {"green adds to red", "t_white", kGreen, BlendMode::Additive, 0, {1, 1, 0, 1}},
        {"black adds nothing", "t_white", kBlack, BlendMode::Additive, 0, kRed},
        {"grey brightens by its grey", "t_white", {0.5f, 0.5f, 0.5f, 1}, BlendMode::Additive, 0, {1, 0.5f, 0.5f, 1}},
        {"turned, drawn as triangles", "t_white", kGreen, BlendMode::Additive, 30, {1, 1, 0, 1}},
        {"opaque at its own size", "t_grey16", kWhite, BlendMode::Additive, 0, {1, 0.5f, 0.5f, 1}},
        {"tinted at its own size", "t_white16", kGreen, BlendMode::Additive, 0, {1, 1, 0, 1}},
    };
    // Seven columns from -2.4 to 2.4 fit the view. Neighbours overlap at their edges, but a sprite
    // starts 0.3 units away from the next column's centre, and even the one turned by 30 degrees
    // reaches only 0.68 from its own, so the centres sampled below stay clear.
    float x = -2.4f;
    for (const Case& c : cases) {
        Sprite("t_red", {x, 2, 0}, 0);
        engine::SpriteRenderer* top = Sprite(c.sprite, {x, 2, 0}, 1);
        top->SetColor(c.tint);
        top->blendMode = c.blend;
        top->transform().SetLocalRotationZ(c.turn);
        // The same texture drawn plainly after it is not added.
        Sprite("t_red", {x, -2, 0}, 0);
        // Blending can be state kept on a texture that sprites share. If the additive mode stayed
        // on, green over red would turn yellow here.
        Sprite("t_white", {x, -2, 0}, 1)->SetColor(kGreen);
        x += 0.8f;
    }
    const auto img = Frame();
    x = -2.4f;
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(At(img, {x, 2, 0}), c.expected, 0.03f)) << c.what << ": " << Describe(At(img, {x, 2, 0}));
        EXPECT_TRUE(Near(At(img, {x, -2, 0}), kGreen)) << c.what << ", then plain: " << Describe(At(img, {x, -2, 0}));
        x += 0.8f;
    }
}

TEST_F(RenderSystemTest, MissingSpriteDrawsMagentaAndLogsOnce) {
    engine::LogCapture log;
    Sprite("no_such_sprite_here", {0, 0, 0});
    // Draws the missing sprite once before the frame that is read, so the count of one below
    // covers repeated draws.
    engine.Step();
    const auto img = Frame();
    EXPECT_TRUE(Near(At(img, {0, 0, 0}), {1, 0, 1, 1}));
    EXPECT_EQ(log.Count("no_such_sprite_here"), 1);
}

TEST_F(RenderSystemTest, FlipsAndTurnsMirrorTheSprite) {
    // Left half red, right half blue.
    engine::SpriteLibrary::Instance().Register("t_halves", 8, 8, {2, 2}, [](engine::SpritePainter& p) {
        p.Clear(kBlue);
        p.Fill(engine::SpritePainter::Shape::RoundedRect(0, 0, 4, 8, 0), kRed);
    });
    auto* plain = Sprite("t_halves", {-2, 2, 0});
    auto* flipped = Sprite("t_halves", {2, 2, 0});
    flipped->flipX = true;
    auto* turned = Sprite("t_halves", {-2, -2, 0});
    turned->transform().SetLocalRotationZ(90); // counter-clockwise: the red half goes down
    auto* mirrored = Sprite("t_halves", {2, -2, 0});
    mirrored->transform().SetLocalEulerAngles({0, 180, 0});
    (void)plain;
    const auto img = Frame();
    EXPECT_TRUE(Near(At(img, {-2.5f, 2, 0}), kRed));
    EXPECT_TRUE(Near(At(img, {-1.5f, 2, 0}), kBlue));
    EXPECT_TRUE(Near(At(img, {1.5f, 2, 0}), kBlue));
    EXPECT_TRUE(Near(At(img, {2.5f, 2, 0}), kRed));
    EXPECT_TRUE(Near(At(img, {-2, -2.5f, 0}), kRed));
    EXPECT_TRUE(Near(At(img, {-2, -1.5f, 0}), kBlue));
}

TEST_F(RenderSystemTest, TurnedTranslucentSpritesBlendEvenly) {
    // A turned sprite is drawn as two triangles, and a pixel on their shared edge could be hit
    // twice or missed: white at half alpha gives 0.5 once, 0.75 twice and 0 never. The samples
    // step by 0.0625, one pixel, and reach at most 0.71 from the centre, while the sprite's edges
    // are 1 away at whatever angle.
    for (float angle : {30.0f, 45.0f, 90.0f}) {
        SCOPED_TRACE(angle);
        auto* s = Sprite("t_white", {0, 0, 0});
        s->transform().SetLocalScale({2, 2, 1});
        s->transform().SetLocalRotationZ(angle);
        s->SetColor({1, 1, 1, 0.5f});
        const auto img = Frame();
        // Every pixel well inside is blended once, on the diagonal seam too.
        for (float x = -0.5f; x <= 0.5f; x += 0.0625f)
            for (float y : {-0.5f, x, 0.5f}) EXPECT_NEAR(At(img, {x, y, 0}).r, 0.5f, 0.02f) << x << "," << y;
        GameObject::Destroy(&s->gameObject());
        engine.Step();
    }
}

TEST_F(RenderSystemTest, ScaleAndSizeOverrideSetTheDrawnSize) {
    auto* big = Sprite("t_red", {-2, 0, 0});
    big->transform().SetLocalScale({2, 2, 1});
    auto* sized = Sprite("t_green", {2, 0, 0});
    // The override replaces the sprite's own size, here one unit square, without touching the
    // scale: it now covers x from 1.75 to 2.25 and y from -1.5 to 1.5.
    sized->size = {0.5f, 3};
    const auto img = Frame();
    EXPECT_TRUE(Near(At(img, {-2.7f, 0.9f, 0}), kRed));
    EXPECT_TRUE(Near(At(img, {-2, 1.1f, 0}), kBlack));
    EXPECT_TRUE(Near(At(img, {2, 1.4f, 0}), kGreen));
    EXPECT_TRUE(Near(At(img, {2.4f, 0, 0}), kBlack));
    EXPECT_FLOAT_EQ(big->worldSize().x, 2);
}

TEST_F(RenderSystemTest, CameraPositionSizeAndBackgroundShapeTheView) {
    camera->transform().SetPosition({10, 0, -10});
    // 160 / (2 * 2.5) = 32 pixels a unit, so the red sprite runs from x = 29 to 61: pixel 60 is
    // inside and 62 shows the background.
    camera->orthographicSize = 2.5f;
    camera->backgroundColor = {0, 0, 1, 1};
    Sprite("t_red", {10, 0, 0});
    Sprite("t_green", {0, 0, 0});
    const auto img = Frame();
    EXPECT_TRUE(Near(img.At(45, 80), kRed));
    // Twice the zoom: the unit sprite is 32 pixels wide now.
    EXPECT_TRUE(Near(img.At(45 + 15, 80), kRed));
    EXPECT_TRUE(Near(img.At(45 + 17, 80), kBlue));
}

TEST_F(RenderSystemTest, TwoHundredSpritesDrawEveryFrame) {
    for (int i = 0; i < 200; ++i) {
        // A grid of 20 columns and 10 rows, all within the view. The angles keep growing past a
        // full turn, up to 1393 degrees.
        auto* s = Sprite(i % 2 ? "t_red" : "t_green", {(i % 20) * 0.25f - 2.5f, (i / 20) * 0.5f - 2.5f, i * 0.01f});
        s->transform().SetLocalRotationZ(static_cast<float>(i * 7));
    }
    engine.StepFrames(3);
    EXPECT_EQ(render.stats().renderables, 200);
}

TEST_F(RenderSystemTest, MeshesDrawColouredTriangles) {
    // A renderable of the test's own, to reach DrawMesh directly through the draw context.
    struct Tri : engine::Renderable {
        void Draw(engine::DrawContext& ctx) override {
            const engine::MeshVertex v[3] = {{{-1, -1, 0}, kGreen, {0, 0}}, {{1, -1, 0}, kGreen, {1, 0}},
                                             {{0, 1, 0}, kGreen, {0.5f, 1}}};
            const int idx[3] = {0, 1, 2};
            ctx.DrawMesh("", v, 3, idx, 3);
        }
    };
    GameObject::Create("tri")->AddComponent<Tri>();
    const auto img = Frame();
    EXPECT_TRUE(Near(At(img, {0, -0.5f, 0}), kGreen));
    // Inside the triangle's bounding box but outside its sloping side, which at y = 0.9 is only
    // 0.05 from the middle.
    EXPECT_TRUE(Near(At(img, {0.9f, 0.9f, 0}), kBlack));
}

// The window draws a frame only when it would look different: whatever way the change
// came, the next frame is drawn, and the one after it is not.
TEST_F(RenderSystemTest, OnlyAFrameThatLooksDifferentIsDrawn) {
    render.drawOnlyOnChange = true;
    auto* sprite = Sprite("t_white", {0, 0, 0});
    auto* label = GameObject::Create("label")->AddComponent<engine::Label>("7");
    // Lets the new objects be drawn and the picture settle, so that the first case starts from an
    // unchanged scene.
    engine.StepFrames(2);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases build on one another, since no change is undone. A public field has no setter that
    // could announce the change, so the render system has to notice it by itself; the request must
    // force a frame although nothing in the scene differs.
    const Case cases[] = {
        {"a move", [&] { sprite->transform().SetPosition({1, 0, 0}); }},
        {"a colour", [&] { sprite->SetColor({0, 1, 0, 1}); }},
        {"a public field", [&] { sprite->flipX = true; }},
        {"a text", [&] { label->SetText("8"); }},
        {"a hidden object", [&] { label->gameObject().SetActive(false); }},
        {"the camera", [&] { camera->transform().SetPosition({0, 1, -10}); }},
        {"a request", [] { engine::RenderSystem::RequestRedraw(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An idle step must not draw, the step after the change must, and the one after that must
        // be idle again.
        const int before = render.framesDrawn();
        engine.Step();
        EXPECT_EQ(render.framesDrawn(), before) << "nothing changed";
        c.change();
        engine.Step();
        EXPECT_EQ(render.framesDrawn(), before + 1);
        EXPECT_TRUE(render.drewLastFrame());
        engine.Step();
        EXPECT_FALSE(render.drewLastFrame());
    }
    // The screen keeps the last drawn picture.
    EXPECT_TRUE(Near(At(render.ReadScreen(), {1, 0, 0}), kGreen));
    // A tween is drawn each frame it moves, and no longer.
    const int before = render.framesDrawn();
    engine::DOMove(sprite->transform(), {2, 0, 0}, 0.1f);
    engine.StepFrames(20);
    // The tween moves for a short part of the 20 steps. A jump to the end would draw one frame,
    // and a redraw that never stopped would draw 20.
    EXPECT_GE(render.framesDrawn() - before, 5);
    EXPECT_LE(render.framesDrawn() - before, 8);
}

// A later camera that clears to a solid colour covers all the earlier ones would draw: they
// are not drawn to the screen, and the screens are the same frame after frame (the kept
// picture of the leading items moving to the first camera drawn). One that clears nothing
// covers nothing.
TEST_F(RenderSystemTest, CamerasCoveredByALaterClearAreNotDrawn) {
    struct Case {
        const char* name;
        engine::Camera::ClearFlags secondClears;
        int covered;
    };
    const Case cases[] = {
        {"the second camera clears", engine::Camera::ClearFlags::SolidColor, 1},
        {"the second camera clears nothing", engine::Camera::ClearFlags::Nothing, 0},
    };
    Sprite("t_red", {0, 0, 0});
    auto* moving = Sprite("t_white", {1, 0, 0});
    auto* seen = Sprite("t_green", {0.5f, 1, 0});
    seen->layer = 3;
    // The masks split the scene: the first camera draws the world layer and the second only layer
    // 3. Red can then reach the screen only through the first camera, green only through the
    // second.
    camera->cullingMask = 1u << engine::kWorldLayer;
    GameObject* second = GameObject::Create("Second Camera");
    second->transform().SetPosition({0, 0, -10});
    auto* cam2 = second->AddComponent<engine::Camera>();
    cam2->orthographicSize = 5;
    // The higher depth draws this camera after the scene's own, which is what lets its clear cover
    // the other.
    cam2->depth = 1;
    cam2->backgroundColor = {0.2f, 0.3f, 0.9f, 1};
    cam2->cullingMask = 1u << 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam2->clearFlags = c.secondClears;
        for (int frame = 0; frame < 4; ++frame) {
            moving->transform().SetPosition({1, frame * 0.3f, 0});
            // The same scene is drawn twice, first with skipping off as the reference and then
            // with it on, and the two screens must match byte for byte. Moving a sprite between
            // rounds keeps a stale picture from passing.
            render.skipCoveredCameras = false;
            const engine::Image all = Frame();
            EXPECT_EQ(render.stats().covered, 0);
            render.skipCoveredCameras = true;
            engine.Step();
            EXPECT_EQ(render.stats().covered, c.covered);
            EXPECT_EQ(render.stats().cameras, 2 - c.covered);
            const engine::Image skipped = render.ReadScreen();
            ASSERT_EQ(all.rgba.size(), skipped.rgba.size());
            EXPECT_TRUE(all.rgba == skipped.rgba) << "frame " << frame;
            EXPECT_TRUE(Near(At(skipped, {0.5f, 1, 0}), kGreen));
            // Red must be visible exactly when nothing was covered; otherwise the second camera's
            // background has replaced it.
            EXPECT_EQ(Near(At(skipped, {0, 0, 0}), kRed), c.covered == 0);
        }
    }
}

TEST_F(RenderSystemTest, WithoutACameraTheWorldOriginIsCentred) {
    // With no camera left, drawing falls back to a view that puts the world origin at the middle
    // pixel, (45, 80).
    GameObject::Destroy(&camera->gameObject());
    engine.Step();
    Sprite("t_red", {0, 0, 0});
    const auto img = Frame();
    EXPECT_TRUE(Near(img.At(45, 80), kRed));
}

TEST(RenderSystemNoBackend, StepsWithoutDrawing) {
    engine::Engine engine;
    auto& render = engine.System<engine::RenderSystem>();
    GameObject::Create("s")->AddComponent<engine::SpriteRenderer>("anything");
    engine.StepFrames(2);
    EXPECT_TRUE(render.ReadScreen().empty());
    // Capturing starts after the steps, so the message found below comes from the failed
    // screenshot and not from stepping without a screen.
    engine::LogCapture log;
    EXPECT_FALSE(render.SaveScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains("no screen"));
}

TEST(TextSizeLadder, StepsAreSmallAndStable) {
    for (float px : {5.0f, 12.0f, 13.0f, 20.0f, 33.3f, 64.0f, 200.0f}) {
        const int q = engine::SdlDrawContext::QuantizeTextSize(px);
        // A text may be off by 5 percent, plus half a pixel for rounding to a whole number: at 200
        // pixels that allows 10.5, at 5 pixels 0.75.
        EXPECT_NEAR(q, px, px * 0.05f + 0.5f) << px;
        // A size already on the ladder maps to itself. If it moved on, quantizing twice would
        // choose another size and the same text would be rendered again.
        EXPECT_EQ(engine::SdlDrawContext::QuantizeTextSize(static_cast<float>(q)), q) << px;
    }
}

} // namespace
