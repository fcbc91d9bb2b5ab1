/*
 * Each test opens a popup through the manager, steps the engine until it is alive, then calls its
 * button handlers directly and reads back labels, popup state or gold. Popup_Push takes no
 * argument, so popup_index must be set before it.
 */
#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "shell/GameManager.h"
#include "support/MapTestScene.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/GameinfoPop.h"
#include "ui/meta/SuperSale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::MapTestScene;

// "Next" turns the nine pages (2/9 .. 9/9) and closes on the last.
TEST(GameinfoPop, NextTurnsThePagesAndClosesOnTheLast) {
    MapTestScene map;
    map.popups().popup_index = 5;
    map.popups().Popup_Push();
    ASSERT_TRUE(map.engine().StepUntil([&map] { return map.popups().isPopupAlive(5); }, 60));
    auto& pop = *map.popups().GetPopup<GameinfoPop>(5);
    EXPECT_EQ(pop.nowpagelabel->text(), "1/9");
    for (int page = 2; page <= GameinfoPop::kPages; ++page) {
        pop.NextPage();
        EXPECT_EQ(pop.nowpagelabel->text(), std::to_string(page) + "/9");
        // Pages count from 1 but infopage from 0: with "4/9" on the label, infopage[3] alone is
        // active.
        for (int i = 0; i < GameinfoPop::kPages; ++i) EXPECT_EQ(pop.infopage[i]->activeSelf(), i == page - 1);
    }
    // The loop's eight calls left 9/9 showing, so this ninth call closes the popup.
    pop.NextPage();
    EXPECT_TRUE(map.Settle());
    EXPECT_FALSE(map.popups().isPopupAlive(5));
}

TEST(SuperSale, BothButtonsOnlyClose) {
    for (const bool buy : {true, false}) {
        MapTestScene map;
        // Read before the popup opens, so gold moved by the opening or by either button would
        // show.
        const int gold = map.gm().m_GameData.MyGold;
        map.popups().popup_index = 12;
        map.popups().Popup_Push();
        ASSERT_TRUE(map.engine().StepUntil([&map] { return map.popups().isPopupAlive(12); }, 60));
        auto& pop = *map.popups().GetPopup<SuperSale>(12);
        if (buy) pop.buybuttonclick();
        else pop.BackButtonClick();
        EXPECT_TRUE(map.Settle());
        EXPECT_EQ(map.gm().m_GameData.MyGold, gold);
    }
}

} // namespace
