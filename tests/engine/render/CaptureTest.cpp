/*
 * Checks the two ways a picture leaves the renderer: a screenshot written as a PNG, and a
 * RenderTexture that draws into pixels of its own size. The fixture adds a scratch directory to
 * the shared render scene, whose screen is 90 by 160 pixels. Tests step the engine to fill the
 * screen, capture, then compare single pixels or whole buffers. The last two tests build their own
 * engine, to cover a missing backend and one destroyed before the texture.
 */
#include "RenderTestScene.h"

#include "engine/Log.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using engine::Camera;
using engine::GameObject;
using namespace rendertest;

class CaptureTest : public RenderScene {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        RenderScene::SetUp();
        // Test name and process id keep tests that run in parallel out of each other's directory.
        dir = std::filesystem::temp_directory_path() /
              ("m3_capture_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        // Removed and not created again, so a screenshot into it has to make the missing parent
        // directories itself.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(CaptureTest, ScreenshotIsAPngOfTheScreen) {
    Sprite("t_red", {0, 0, 0});
    engine.Step();
    const auto path = dir / "shot" / "ShareImg.png";
    ASSERT_TRUE(render.SaveScreenshot(path));
    const engine::Image back = engine::Image::LoadPng(path);
    ASSERT_EQ(back.width, 90);
    ASSERT_EQ(back.height, 160);
    EXPECT_TRUE(Near(back.At(45, 80), kRed));
    EXPECT_TRUE(Near(back.At(2, 2), kBlack));
    EXPECT_FLOAT_EQ(back.At(2, 2).a, 1);
    // A second shot replaces the first.
    Sprite("t_blue", {0, 0, -1});
    // The screenshot takes what was last drawn, so the new sprite needs a step before it can show;
    // its z of -1 puts it in front of the red one.
    engine.Step();
    ASSERT_TRUE(render.SaveScreenshot(path));
    EXPECT_TRUE(Near(engine::Image::LoadPng(path).At(45, 80), kBlue));
}

TEST_F(CaptureTest, ScreenshotIntoAnUnwritablePlaceFailsWithALog) {
    engine.Step();
    engine::LogCapture log;
    EXPECT_FALSE(render.SaveScreenshot("/proc/definitely/not/here.png"));
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(CaptureTest, RenderTextureReadsBackOneCameraWithoutTouchingTheScreen) {
    // A second camera looking elsewhere, as the board camera renders the board once.
    GameObject* go = GameObject::Create("board camera");
    go->transform().SetPosition({20, 0, -10});
    auto* boardCam = go->AddComponent<Camera>();
    // Half the view is 5 units, so the 80 pixel high target has 8 pixels to a unit where the
    // screen has 16.
    boardCam->orthographicSize = 5;
    boardCam->backgroundColor = {0, 0, 1, 1};
    boardCam->depth = -1;
    Sprite("t_red", {0, 0, 0});
    Sprite("t_green", {20, 0, 0});
    engine.Step();
    // Taken before the capture, to prove that drawing into the target leaves every screen pixel
    // alone.
    const auto before = render.ReadScreen();

    engine::RenderTexture target(45, 80);
    ASSERT_TRUE(target.Render(*boardCam));
    const auto& px = target.pixels();
    ASSERT_EQ(px.width, 45);
    ASSERT_EQ(px.height, 80);
    // Half the pixels: the green sprite is 8 pixels at the centre, blue around it.
    EXPECT_TRUE(Near(px.At(22, 40), kGreen));
    EXPECT_TRUE(Near(px.At(2, 2), kBlue));
    const auto after = render.ReadScreen();
    EXPECT_EQ(before.rgba, after.rgba);
    // The camera maps to the screen again afterwards.
    EXPECT_EQ(boardCam->pixelWidth(), 90);

    // Reused for the next capture.
    Sprite("t_white", {20, 0, -1});
    // No step comes between: Render draws the objects as they stand now, not the last frame.
    ASSERT_TRUE(target.Render(*boardCam));
    EXPECT_TRUE(Near(target.pixels().At(22, 40), kWhite));
}

TEST_F(CaptureTest, RenderTextureOfTheSceneMatchesTheScreen) {
    Sprite("t_red", {1, 1, 0});
    engine.Step();
    engine::RenderTexture target(90, 160);
    ASSERT_TRUE(target.RenderScene());
    EXPECT_EQ(target.pixels().rgba, render.ReadScreen().rgba);
}

TEST(RenderTextureNoBackend, FailsWithALog) {
    engine::Engine engine;
    GameObject* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();
    engine::LogCapture log;
    engine::RenderTexture target(16, 16);
    EXPECT_FALSE(target.Render(*cam));
    EXPECT_TRUE(target.pixels().empty());
    EXPECT_TRUE(log.Contains("RenderTexture"));
}

TEST(RenderTextureLifetime, OutlivingItsBackendIsSafe) {
    // Declared before the engine, so an early return from the assertion below destroys the engine
    // first, while the backend it points to still exists.
    auto backend = std::make_unique<engine::HeadlessBackend>(32, 32);
    engine::Engine engine;
    engine.System<engine::RenderSystem>().SetBackend(backend.get());
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    engine::RenderTexture target(8, 8);
    ASSERT_TRUE(target.Render(*cam));
    engine.System<engine::RenderSystem>().SetBackend(nullptr);
    backend.reset(); // the texture went with the renderer; the target must not free it again
}

} // namespace
