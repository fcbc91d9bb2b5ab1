/*
 * Covers the title screen: the full bar that leads into the first stage, the scaling of its top
 * and bottom groups, the debug jumps and the consent country check. The scene tests start at one
 * fixed time, so the clock cannot change their course. Screen size and engine settings outlive a
 * scene, so the tests that change them set them again at the end.
 */
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/render/Screen.h"
#include "shell/GameManager.h"
#include "support/MainTestScene.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/UI_Main.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::MainTestScene;
const auto kQuietHour = testsupport::UtcTime(2026, 12, 27, 7);

TEST(UI_Main, TheFirstPlayGoesFromTheFullBarStraightIntoStageOne) {
    MainTestScene scene(kQuietHour);
    // No record is stored beforehand, which is what makes this a first play.
    scene.Build();
    scene.engine().StepFrames(6);
    UI_Main& title = *UI_Main::Instance();
    EXPECT_FLOAT_EQ(title.fillAmount(), 1.0f);
    EXPECT_TRUE(title.progressTextShown());
    title.ProgressState(); // a late report keeps the text
    EXPECT_TRUE(title.progressTextShown());
    // The bar is full after 6 frames, and the match must have begun by the 10th.
    scene.engine().StepFrames(4);
    EXPECT_EQ(scene.gm().GetGameState(), GAMESTATE::ThreeMatch) << "no map first";
    EXPECT_TRUE(StageItemManager::Instance()->nextplaychk);
    EXPECT_FALSE(title.barShown());
}

TEST(UI_Main, SquatScreensScaleTheTopAndBottomGroups) {
    struct Case {
        int w, h;
        float scale;
    };
    MainTestScene scene(kQuietHour);
    scene.Build();
    // Height over width decides: 1024 / 768 is about 1.33 and shrinks the groups to 0.8, while 810
    // / 540 = 1.5 and 960 / 540 = 1.78 keep 1.
    for (const Case c : {Case{540, 810, 1.0f}, Case{768, 1024, 0.8f}, Case{540, 960, 1.0f}}) {
        engine::Screen::SetSize(c.w, c.h);
        UI_Main& title = *UI_Main::Instance();
        // Back to full size first, so that the 0.8 of one case cannot carry over into the next.
        title.topGroup()->transform().SetLocalScale({1, 1, 1});
        title.bottomGroup()->transform().SetLocalScale({1, 1, 1});
        title.SetRatioScale();
        EXPECT_FLOAT_EQ(title.topGroup()->transform().localScale().x, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(title.bottomGroup()->transform().localScale().x, c.scale) << c.w << "x" << c.h;
        EXPECT_FALSE(UI_Main::_IsWideRatio);
    }
    engine::Screen::SetSize(540, 960);
}

// The debug jumps exist only in cheat mode, and only their exact names jump.
TEST(UI_Main, DebugJumpsOnlyInCheatMode) {
    struct Case {
        bool cheat;
        const char* name;
        GAMESTATE state;
    };
    const Case cases[] = {
        {false, "Button 1", GAMESTATE::Main}, {true, "Button 1", GAMESTATE::WorldMap},
        {true, "button 1", GAMESTATE::Main},  {true, "Button 3", GAMESTATE::CarPort},
        {true, "Button 4", GAMESTATE::Main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the scene is built, since the debug buttons are there or not according to it.
        engine::Settings::Set({{"debug", {{"cheat", c.cheat}}}});
        MainTestScene scene(kQuietHour);
        scene.Build();
        scene.engine().Step();
        EXPECT_EQ(engine::GameObject::Find("DebugButtons") != nullptr, c.cheat);
        // Starting from Main makes an unchanged state the sign that no jump took place.
        scene.gm().SetGameState(GAMESTATE::Main);
        // The click is judged by the object's name, so a bare object will do, and the handler is
        // tested even when the buttons do not exist.
        UI_Main::Instance()->ButtonClick(*engine::GameObject::Create(c.name));
        EXPECT_EQ(scene.gm().GetGameState(), c.state);
    }
    engine::Settings::Set(nlohmann::json::object());
}

TEST(UI_Main, TheConsentRegionTakesBothCodeFormsExactly) {
    for (const char* yes : {"DE", "DEU", "GB", "GBR", "SE"}) EXPECT_TRUE(UI_Main::IsConsentCountry(yes)) << yes;
    // Lower case, an empty code and a longer code that begins with a valid one must all fail.
    for (const char* no : {"de", "CH", "NO", "", "DEUX"}) EXPECT_FALSE(UI_Main::IsConsentCountry(no)) << no;
}

} // namespace
