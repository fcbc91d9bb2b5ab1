/*
 * The tests build a stage node or a map marker on a bare game object inside a map scene, call its
 * setters and read back sprites, labels and active flags. The gold box and the blinking marker
 * change over time, so their tests step the engine between checks. An opening passes from the
 * closed box to the open box and on to popup 9, while GameManager's touch flag stays off until
 * that popup is alive.
 */
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"
#include "support/MapTestScene.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/GoldBox.h"
#include "ui/meta/worldmap/StageItem.h"
#include "ui/meta/worldmap/UI_GoldBoxItem.h"
#include "ui/meta/worldmap/gateway.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::MapTestScene;

// A null reference counts as inactive, so a false result alone does not prove that the object
// exists.
bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

TEST(StageItem, GatesTakeTheirThemesPictureAtItsOwnSize) {
    MapTestScene map;
    StageItem* node = StageItem::Build(*engine::GameObject::Create("Node"));
    // Set once before any gate is made; each gate built below must show this number on its label.
    node->NeedStar(40);
    struct Case {
        int index;
        const char* sprite;
        float width, height; // the picture's own size; none: the template's size stays
    };
    engine::LogCapture log;
    // Picture names count from 1, so index 4 gives "5_GateWay". Index 9 has no picture: the name
    // is still set, the template's 104 by 114 stays and a line is logged.
    for (const Case c : {Case{0, "1_GateWay", 104, 114}, Case{4, "5_GateWay", 104, 114}, Case{9, "10_GateWay", 104, 114}}) {
        node->GateWaySetting(c.index);
        std::vector<gateway*> gates;
        node->gameObject().GetComponentsInChildren<gateway>(gates);
        ASSERT_FALSE(gates.empty());
        // One node serves all three cases, so the search may find several gates; the last one is
        // read as the gate just set.
        const engine::UISprite& bg = *gates.back()->gatewaybg;
        EXPECT_EQ(bg.sprite(), c.sprite);
        EXPECT_EQ(bg.width, c.width);
        EXPECT_EQ(bg.height, c.height);
        EXPECT_TRUE(gates.back()->gameObject().activeSelf());
        EXPECT_EQ(gates.back()->gameObject().GetComponentInChildren<engine::Label>()->text(), "40");
    }
    EXPECT_TRUE(log.Contains("no picture 10_GateWay"));
}

TEST(StageItem, StarsNumberAndBackground) {
    MapTestScene map;
    StageItem* node = StageItem::Build(*engine::GameObject::Create("Node"));
    // The node keeps a 0-based index and the label adds one: 11 shows as "12".
    node->StageNumber(11);
    node->StageNumberSetting();
    EXPECT_EQ(node->stageNumberLabel->text(), "12");
    node->stagestarsetting(2);
    EXPECT_EQ(node->acquiredStar(), 2);
    for (int i = 0; i < 3; ++i) {
        // The three backgrounds show whatever the count is; with 2 stars, star[0] and star[1] are
        // lit over them and star[2] is not.
        EXPECT_TRUE(node->starbg[static_cast<size_t>(i)]->gameObject().activeSelf()) << i;
        EXPECT_EQ(node->star[static_cast<size_t>(i)]->gameObject().activeSelf(), i < 2) << i;
    }
    node->DirachiveStarSetting(3);
    EXPECT_EQ(node->m_nowStar, 3);
    EXPECT_TRUE(node->star[2]->gameObject().activeSelf());
    node->BGSetting("stage_bg_01", true);
    EXPECT_EQ(node->BG->sprite(), "stage_bg_01");
    EXPECT_LT(node->BG->color().r, 1.0f) << "drawn grey";
    // The same sprite object is used again, so passing false must put full colour back, not just
    // leave the tint alone.
    node->BGSetting("stage_bg_02", false);
    EXPECT_EQ(node->BG->color().r, 1.0f);
}

// The whole opening of a box placed on a node: the closed box shakes open with touch off,
// swaps to the open box, which holds touch a second and opens the gift popup.
TEST(StageItem, AGoldBoxOpensIntoTheGiftWithTouchHeldOff) {
    MapTestScene map;
    StageItem* node = StageItem::Build(*engine::GameObject::Create("Node"));
    node->GoldBoxSetting();
    ASSERT_TRUE(node->cgoldbox && node->ogoldbox);
    EXPECT_EQ(node->cgoldbox->transform().localPosition().y, StageItem::GoldBoxY);
    EXPECT_TRUE(Active(node->cgoldbox));
    EXPECT_FALSE(Active(node->ogoldbox));
    GoldBox* box = node->cgoldbox->GetComponent<GoldBox>();
    ASSERT_TRUE(box);
    // The closed box holds the reference to the open one, which lets it do the swap itself.
    EXPECT_EQ(box->OpenGoldBox.Get(), node->ogoldbox.Get());

    GameManager& gm = map.gm();
    StageItemManager::Instance()->LastGettedGold = 0;
    engine::LogCapture log;
    box->openAniSetting();
    EXPECT_FALSE(gm.m_isTouch);
    map.engine().StepFrames(20);
    EXPECT_FALSE(gm.m_isTouch) << "still opening";
    map.engine().StepFrames(20);
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_TRUE(Active(node->ogoldbox));
    EXPECT_TRUE(log.Contains("ChangeGoldBox::::::::::::::::::"));
    EXPECT_FALSE(gm.m_isTouch) << "the open box holds touch for its second";
    // Now 90 frames into the opening, with the open box already showing for at least the last 50.
    map.engine().StepFrames(50);
    EXPECT_FALSE(gm.m_isTouch) << "held to the end of the second";
    // Stepping stops as soon as the popup is alive, so by then the open box must be hidden and
    // touch back on.
    EXPECT_TRUE(map.engine().StepUntil([&map] { return map.popups().isPopupAlive(9); }, 90));
    EXPECT_FALSE(Active(node->ogoldbox)) << "it hid itself";
    EXPECT_TRUE(gm.m_isTouch);
}

TEST(UI_GoldBoxItem, MarkersShowClearsAndBlink) {
    MapTestScene map;
    UI_GoldBoxItem* item = UI_GoldBoxItem::Build(*engine::GameObject::Create("Marker"));
    auto marker = [item] { return item->Marker->gameObject().activeSelf(); };
    struct Case {
        int stage;
        bool cleared, last;
        const char* label;
        bool marker, check;
    };
    // A cleared stage shows marker and check mark, the last marker shows without a check, and any
    // other stage shows neither. The item is reused, so Init must also wipe the check mark that
    // stage 10 left.
    for (const Case c : {Case{0, false, false, "1", false, false}, Case{9, true, false, "10", true, true},
                         Case{29, false, true, "30", true, false}}) {
        // Set before Init, which already decides from it whether the marker shows.
        item->isLastMarker = c.last;
        item->Init();
        EXPECT_EQ(item->StageLabel->text(), "");
        EXPECT_EQ(marker(), c.last) << "after Init, stage " << c.label;
        EXPECT_FALSE(item->CheckMark->activeSelf());
        item->Setup(c.stage, c.cleared);
        EXPECT_EQ(item->StageLabel->text(), c.label);
        EXPECT_EQ(marker(), c.marker) << c.label;
        EXPECT_EQ(item->CheckMark->activeSelf(), c.check) << c.label;
    }
    EXPECT_EQ(item->Root(), &item->transform());

    // The loop ended on the last marker, so it starts visible: hidden at once by the call below,
    // then visible again after half a second, which 31 frames just cover.
    item->ToggleDelay = 0.5f;
    const bool before = marker();
    item->MarkerAnimationSetting(true);
    EXPECT_NE(marker(), before) << "toggled at once";
    map.engine().StepFrames(31);
    EXPECT_EQ(marker(), before) << "and again after the delay";
    item->MarkerAnimationSetting(false);
    map.engine().StepFrames(60);
    EXPECT_EQ(marker(), before) << "stopped";

    // Both tweens must restart together: scale grows from 0 to 1 while the position settles at
    // height 0, finished within 30 frames.
    item->NewStageClearEffectSetting();
    EXPECT_TRUE(item->CheckMark->activeSelf());
    EXPECT_TRUE(item->CheckMarkTweenScale.enabled && item->CheckMarkTweenPosition.enabled);
    EXPECT_EQ(item->CheckMark->transform().localScale().x, 0.0f) << "restarted from its beginning";
    map.engine().StepFrames(30);
    EXPECT_FLOAT_EQ(item->CheckMark->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(item->CheckMark->transform().localPosition().y, 0.0f);
    // Init also switches both tweens off, so a reused marker does not carry the clear effect over.
    item->Init();
    EXPECT_FALSE(item->CheckMarkTweenScale.enabled || item->CheckMarkTweenPosition.enabled);
}

} // namespace
