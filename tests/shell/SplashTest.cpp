/*
 * Steps a test engine through the start-up scenes: the intro gives way to the logo scene, which
 * swaps two logos and then hands over to the main scene. A second test loads the logo scene alone
 * and reads the screen size it leaves behind.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Screen.h"
#include "shell/GameManager.h"
#include "shell/MainScene.h"
#include "shell/Timechk.h"
#include "support/MainTestScene.h"

#include <gtest/gtest.h>

namespace {

using testsupport::MainTestScene;

// Frames until the scene carries the name, at 1/60 s each.
int FramesUntilScene(engine::Engine& engine, const std::string& name, int limit) {
    for (int n = 1; n <= limit; ++n) {
        engine.Step();
        if (engine.scene().name() == name) return n;
    }
    // No match within the limit gives -1, which lies outside the ranges the callers accept.
    return -1;
}

TEST(Splash, IntroThenLogosThenTheMainScene) {
    MainTestScene scene(testsupport::UtcTime(2026, 12, 27, 7));
    MainScene::Register();
    MainScene::LoadIntro();
    engine::Engine& engine = scene.engine();
    EXPECT_EQ(engine.scene().name(), "Intro");
    const int intro = FramesUntilScene(engine, "logo", 400);
    EXPECT_NEAR(intro, 121, 2) << "two seconds of white";
    ASSERT_NE(Timechk::instance, nullptr);
    engine::GameObject* studio = engine.scene().Find("StudioLogo", true);
    engine::GameObject* company = engine.scene().Find("CompanyLogo", true);
    ASSERT_TRUE(studio && company);
    engine.Step();
    EXPECT_TRUE(studio->activeSelf());
    EXPECT_FALSE(company->activeSelf());
    engine.StepFrames(54);
    EXPECT_FALSE(studio->activeSelf()) << "the company's logo follows after 0.9 s";
    EXPECT_TRUE(company->activeSelf());
    // The 1 + 54 frames stepped above make the 55, so the tolerance accepts 3 to 7 further frames.
    const int logos = FramesUntilScene(engine, "Threematch", 60);
    EXPECT_NEAR(55 + 1 + logos, 61, 2) << "the main scene a second after the logos began";
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(Timechk::instance, nullptr) << "the timing object outlives the logo scene";
    engine.StepFrames(12);
    EXPECT_EQ(Timechk::instance, nullptr) << "and goes when loading has ended";
}

TEST(Splash, TheLogoSceneMakesTheScreenNineBySixteen) {
    MainTestScene scene(testsupport::UtcTime(2026, 12, 27, 7));
    MainScene::Register();
    // The width stays and the height follows from it: 1080 * 16 / 9 = 1920.
    engine::Screen::SetSize(1080, 1000);
    scene.engine().LoadScene("logo");
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    // The size is static state, so it is put back for later tests.
    engine::Screen::Reset();
}

} // namespace
