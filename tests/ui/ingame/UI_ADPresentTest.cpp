/*
 * Follows the stage screen's gift box from its appearance, through a tap and an ad, to the icon
 * that flies to a cell and the piece that turns up there. PresentScene sets up the singletons and
 * the one-row reward table, and the tests then step frames and read the box between the phases.
 * The ad's outcome comes from a ScopedAds that must be built before the scene is tapped. The
 * reward total is static and shared by the tests, so the fixture sets it on the way in and clears
 * it on the way out.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UISprite.h"
#include "pieces/items/Item.h"
#include "services/AdManager.h"
#include "shell/TableDataManager.h"
#include "support/BoardTestScene.h"
#include "support/ScopedSettings.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/UI_ADPresent.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <gtest/gtest.h>

namespace {

// A stage at rest with the gift box on the stage screen; the ad-present table gives `kind`.
struct PresentScene {
    testsupport::BoardTestScene scene;
    UI_ADPresent* box = nullptr;
    // The table and its total are filled in before the board settles and the box is shown. With a
    // single row to draw from, each reward is `kind` and no test depends on chance.
    explicit PresentScene(ItemType kind = ItemType::Bomb) {
        scene.Start(testsupport::MakeStage(testsupport::FixedRows()), 1);
        Popup_Manager::INSTANCE()->Init();
        UI_ThreeMatch* ui = UI_ThreeMatch::Instance();
        box = UI_ADPresent::Build(*ui->ADRewardObj.Get());
        TableDataManager::Instance()->m_ADPresents = {{0, kind, "", 100, 100}};
        ADPresentData::total_prob = 100;
        scene.RunUntilSettled();
        UI_ThreeMatch::Instance()->VisibleAdRewardBox(); // as the wait step does at each rest
    }
    // The total is static and outlives the scene; left at 100 it would carry over into the next
    // test that draws a reward.
    ~PresentScene() { ADPresentData::total_prob = 0; }
    // The cast cuts off the fraction, so half a frame is added first to round to the nearest: 1.2
    // s gives 72.5 and so 72 frames, even if the float product falls just under 72.
    void Seconds(float s) { scene.engine().StepFrames(static_cast<int>(s * 60 + 0.5f)); }
    // Scans the full grid; a place without a piece gives null and is passed over.
    int Pieces(ItemType kind) const {
        int n = 0;
        for (int y = 0; y < MatchDefine::MaxY; ++y)
            for (int x = 0; x < MatchDefine::MaxX; ++x)
                if (const Item* it = scene.piece(x, y); it && it->m_ItemType == kind) ++n;
        return n;
    }
    std::string Picture() const { return box->GetComponent<engine::UISprite>()->sprite(); }
    bool ButtonOn() const { return box->GetComponent<engine::Button>()->isEnabled(); }
    // The stage screen's dispatch of the box's button, as a tap on it.
    void Tap() { UI_ThreeMatch::Instance()->ButtonClick(&box->gameObject()); }
};

TEST(UI_ADPresentTest, TheBoxPopsInOnceAndInitClosesItAgain) {
    PresentScene s;
    EXPECT_TRUE(s.box->Visible);
    s.Seconds(0.5f);
    EXPECT_FLOAT_EQ(s.box->transform().localScale().x, 1);
    // The scale is the witness here: a second pop-in would end at 1 again, so finding 0.5 half a
    // second later shows that none was started.
    s.box->transform().SetLocalScale({0.5f, 0.5f, 1});
    s.box->AppearADRewardBox(); // already shown: no second pop-in
    s.Seconds(0.5f);
    EXPECT_FLOAT_EQ(s.box->transform().localScale().x, 0.5f);
    s.box->Init();
    EXPECT_FALSE(s.box->Visible);
    EXPECT_TRUE(s.box->CanUse);
    EXPECT_FLOAT_EQ(s.box->transform().localScale().x, 0);
    EXPECT_FALSE(s.box->MoveItems[0]->gameObject().activeSelf());
}

TEST(UI_ADPresentTest, ATapOffersAnAdAndOnlyAWatchedOneOpensTheBox) {
    // NotReady has `watched` set as well, which shows that readiness is decided first: with no ad
    // to play, nothing is paid out.
    const struct {
        const char* name;
        bool ready, watched;
        bool notice;   // the ad layer's "no ad" notice
        bool opened;   // a bomb on the board, the box open and its button off
    } cases[] = {
        {"NotReady", false, true, true, false},
        {"Watched", true, true, false, true},
        {"Closed", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedAds ads(c.ready, c.watched);
        PresentScene s;
        const int bombs = s.Pieces(ItemType::Bomb);
        s.Tap();
        if (c.ready) {
            EXPECT_TRUE(AdManager::Instance()->IsAdPlaying);
            EXPECT_FALSE(s.box->CanUse);
            s.Tap(); // a second quick tap starts no second ad
        }
        // 72 frames are enough for the ad to end but not for the reward, so IsRewarding is still
        // true in the Watched case. The two seconds after that let the piece land and the flag
        // drop.
        s.Seconds(1.2f); // the ad
        EXPECT_EQ(Popup_Manager::INSTANCE()->isPopupAlive(33), c.notice);
        EXPECT_EQ(s.box->IsRewarding(), c.opened);
        s.Seconds(2);
        EXPECT_EQ(s.Pieces(ItemType::Bomb), bombs + (c.opened ? 1 : 0));
        // An ad closed early gives the box back, so the player can try again; a watched one uses
        // it up until Init.
        EXPECT_EQ(s.box->CanUse, !c.opened);
        EXPECT_EQ(s.ButtonOn(), !c.opened);
        EXPECT_EQ(s.Picture(), c.opened ? UI_ADPresent::OpenBoxSpriteName : UI_ADPresent::CloseBoxSpriteName);
        EXPECT_FALSE(s.box->IsRewarding());
        if (!c.opened) continue;
        s.Tap(); // the box stays shut for the rest of the stage
        EXPECT_FALSE(AdManager::Instance()->IsAdPlaying);
        s.box->Init(); // the next stage
        EXPECT_TRUE(s.box->CanUse);
        EXPECT_TRUE(s.ButtonOn());
        EXPECT_EQ(s.Picture(), UI_ADPresent::CloseBoxSpriteName);
    }
}

TEST(UI_ADPresentTest, TheIconFliesToTheRewardedCell) {
    testsupport::ScopedAds ads(true);
    PresentScene s(ItemType::Line_X);
    s.Tap();
    s.Seconds(1.5f); // the ad and the opening: the icon is on its way
    engine::TweenPosition* icon = s.box->MoveItems[0].Get();
    EXPECT_TRUE(icon->gameObject().activeSelf());
    // The digit at index 6 is the colour, which depends on the piece that was picked, so the name
    // is compared on either side of it.
    const std::string sprite = icon->gameObject().GetComponent<engine::UISprite>()->sprite();
    EXPECT_EQ(sprite.substr(0, 6), "item_0");
    EXPECT_EQ(sprite.substr(7), "_line_x");
    s.Seconds(2);
    // There must be exactly one such piece, or the scan below would leave `cell` at zero or at the
    // last of several.
    ASSERT_EQ(s.Pieces(ItemType::Line_X), 1);
    engine::Vec3 cell{};
    for (int y = 0; y < MatchDefine::MaxY; ++y)
        for (int x = 0; x < MatchDefine::MaxX; ++x)
            if (const Item* it = s.scene.piece(x, y); it && it->m_ItemType == ItemType::Line_X) cell = s.scene.cell(x, y)->GetBoardPos();
    // The icon's end, seen on screen, is the cell's place.
    const engine::Vec3 onScreen = icon->transform().parent()->TransformPoint(icon->to);
    // The icon's `to` is local to its parent, while BoardToUI gives a place on screen;
    // TransformPoint above brings both into the same space before they are compared.
    const engine::Vec3 expected = UI_ThreeMatch::Instance()->BoardToUI(cell, false);
    EXPECT_NEAR(onScreen.x, expected.x, 1e-3f);
    EXPECT_NEAR(onScreen.y, expected.y, 1e-3f);
    EXPECT_NE(icon->to, icon->from);
    const engine::Vec3 at = icon->transform().localPosition(); // landed where the piece is
    EXPECT_NEAR(at.x, icon->to.x, 1e-3f);
    EXPECT_NEAR(at.y, icon->to.y, 1e-3f);
}

TEST(UI_ADPresentTest, ItemEffectSetsUpTheIconsThereAreAndLogsTheRest) {
    PresentScene s;
    engine::LogCapture log;
    engine::TweenPosition* icon = s.box->MoveItems[0].Get();
    const engine::Vec3 before = icon->to;
    // MoveItems has an entry 0 but no entry 1, so the first place gives the icon a new target and
    // the second is logged and passed over.
    s.box->ItemEffect({{0, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(log.Count("MoveItems Not contain  : 1"), 1);
    EXPECT_EQ(log.Count("MoveItems Not contain  : 0"), 0);
    EXPECT_NE(icon->to, before);
}

// Line and bomb names carry the colour as two digits (RED 01, GREEN 03, BLUE 04, ORANGE 06). A
// rainbow has the same name with or without a colour, and a normal piece gives an empty name.
TEST(UI_ADPresentTest, RewardIconNames) {
    const struct {
        ItemType kind;
        ColorType colour;
        const char* name;
    } cases[] = {
        {ItemType::Line_X, ColorType::RED, "item_01_Line_X"}, {ItemType::Line_Y, ColorType::BLUE, "item_04_Line_Y"},
        {ItemType::Line_C, ColorType::ORANGE, "item_06_Line_C"}, {ItemType::Bomb, ColorType::GREEN, "item_03_Bomb"},
        {ItemType::Butterfly, ColorType::YELLOW, "item_butterfly2_01"}, {ItemType::Rainbow, ColorType::PURPLE, "item_rainbow"},
        {ItemType::Rainbow, ColorType::None, "item_rainbow"}, {ItemType::Normal, ColorType::RED, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UI_ADPresent::GetItemString(c.kind, c.colour), c.name) << c.name;
}

TEST(UI_ADPresentTest, ABrokenTableStillPaysAWatchedAdWithALinePiece) {
    PresentScene s;
    // Emptied after the fixture has run, since its constructor fills both the table and the total.
    TableDataManager::Instance()->m_ADPresents.clear();
    ADPresentData::total_prob = 0;
    engine::LogCapture log;
    EXPECT_EQ(s.box->GetItemType(), ItemType::Line_X);
    EXPECT_TRUE(log.Contains("the ad-present table has no row"));
}

} // namespace
