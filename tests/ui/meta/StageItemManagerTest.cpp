#include "engine/GameObject.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "support/MainTestScene.h"
#include "engine/render/Label.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/UI_WorldMap.h"
#include "ui/meta/worldmap/ScrollStageItem.h"
#include "ui/meta/worldmap/ScrollStageItemContainer.h"
#include "ui/meta/worldmap/GateWayPop.h"
#include "ui/meta/worldmap/GoldBox.h"
#include "ui/meta/worldmap/GoldBoxGift.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "ui/meta/worldmap/WorldMapUI.h"
#include "ui/meta/worldmap/WorldMapLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Prefs = SecurityPlayerPrefs;
using State = ScrollStageItemData::StageClearState;
using testsupport::MainTestScene;

constexpr int kMaxStage = 292;
constexpr int kRowPositions = 75;
const auto kQuietHour = testsupport::UtcTime(2026, 12, 27, 7);

// The main scene on a returning record whose newest stage is `newest` (0-based), on the map.
class MapScene {
public:
    static constexpr int kNoBox = -100;
    // `mapGoldBox`: the stored stage of a gold box waiting on the map (kNoBox: none stored).
    explicit MapScene(int newest, int stars = 3, int mapGoldBox = kNoBox) : scene_(kQuietHour) {
        MainTestScene::StoreReturningRecord(newest);
        if (mapGoldBox != kNoBox) Prefs::SetInt(StageItemManager::MapGoldBoxKey, mapGoldBox);
        std::string digits(static_cast<size_t>(std::clamp(newest, 0, kMaxStage)), static_cast<char>('0' + stars));
        Prefs::SetString("BestStartData", digits);
        Prefs::Save();
        scene_.Build();
        scene_.engine().StepFrames(12);
    }
    MainTestScene& scene() { return scene_; }
    GameManager& gm() { return scene_.gm(); }
    StageItemManager& list() { return *StageItemManager::Instance(); }
    void Step(int frames = 1) { scene_.engine().StepFrames(frames); }

    // Fills row position p as the wrap-around list does (object p mod 7) and says what it shows.
    struct Row {
        std::vector<int> stages; // numbers of the visible cells
        bool comingSoon = false;
    };
    Row Fill(int p) {
        ScrollStageItemContainer* row = list().StageItemContainers()[static_cast<size_t>(p % WorldMapLayout::RowObjects)];
        list().OnInitailizeItem(&row->gameObject(), p % WorldMapLayout::RowObjects, -p);
        Row out;
        for (ScrollStageItem* cell : row->Children())
            if (cell->gameObject().activeSelf()) out.stages.push_back(cell->StageNumber() + 1);
        out.comingSoon = row->PrepareBoard->activeSelf();
        return out;
    }
    // The cell that shows a stage on screen, if any.
    ScrollStageItem* Cell(int stageNumber) {
        engine::GameObject* go = engine::GameObject::Find("Stage_" + std::to_string(stageNumber));
        return go ? go->GetComponent<ScrollStageItem>() : nullptr;
    }
    ScrollStageItemData& Data(int index) { return *list().StageDataList[static_cast<size_t>(index)]; }

private:
    MainTestScene scene_;
};

std::vector<int> Stages(int first, int last) {
    std::vector<int> out;
    for (int s = first; s <= last && s <= kMaxStage; ++s) out.push_back(s);
    return out;
}

// What row position p shows with the newest stage at index n: its own stages down to the
// newest stage's row, nothing right below it, then every row one row higher.
std::vector<int> Expected(int n, int p) {
    const int newestRow = n / 4;
    if (p <= newestRow) return Stages(4 * p + 1, 4 * p + 4);
    if (p == newestRow + 1) return {};
    return Stages(4 * (p - 1) + 1, 4 * (p - 1) + 4);
}

TEST(StageItemManagerRows, EveryRowPositionTopToBottomForSeveralNewestStages) {
    for (int n : {0, 1, 5, 6, 7, 150, 290, 291}) {
        SCOPED_TRACE("newest index " + std::to_string(n));
        MapScene map(n);
        for (int p = 0; p < kRowPositions; ++p) {
            const MapScene::Row row = map.Fill(p);
            EXPECT_EQ(row.stages, Expected(n, p)) << "position " << p;
            EXPECT_EQ(row.comingSoon, p == kRowPositions - 1) << "position " << p;
        }
    }
}

TEST(StageItemManagerRows, TheBlankRowIsWorkedOutByTheNewestStage) {
    MapScene map(5);
    map.Fill(1);
    EXPECT_EQ(map.list()._checkIndex, (std::array<int, 4>{8, 9, 10, 11}));
    EXPECT_TRUE(map.Fill(2).stages.empty());
    EXPECT_EQ(map.Fill(3).stages, Stages(9, 12));
}

// A rebuild at another row (a restore) must not keep the last build's blank row: with the
// old fields, position 1 would show stages 1 to 4 a second time.
TEST(StageItemManagerRows, ARebuildForgetsTheLastBlankRow) {
    MapScene map(20);
    map.Fill(5);
    map.gm().m_GameData.CurrentStage = 3;
    map.list().Init();
    EXPECT_EQ(map.list()._checkIndex[0], 4);
    EXPECT_EQ(map.Fill(0).stages, Stages(1, 4));
    EXPECT_TRUE(map.Fill(1).stages.empty());
    EXPECT_EQ(map.Fill(2).stages, Stages(5, 8));
}

TEST(StageItemManagerData, ANewRecordOpensStageOneOnly) {
    MapScene map(0);
    EXPECT_EQ(map.Data(0).ClearState(), State::Playable);
    EXPECT_EQ(map.Data(0).MissionTypeSpriteName(), "button0");
    for (int i : {1, 100, 291}) {
        EXPECT_EQ(map.Data(i).ClearState(), State::Inaccessible) << i;
        EXPECT_EQ(map.Data(i).MissionTypeSpriteName(), "") << i;
    }
}

// Record indices come from the store: out of range they read as the nearest valid one.
TEST(StageItemManagerData, TheNewestStageOfTheRecordIsKeptInRange) {
    struct Case {
        int stored, read;
    };
    for (const Case c : {Case{500, kMaxStage}, Case{-3, 0}, Case{292, kMaxStage}}) {
        MapScene map(c.stored);
        EXPECT_EQ(map.list().TotalnowStage, c.read) << c.stored;
        EXPECT_EQ(map.gm().GetGameState(), GAMESTATE::WorldMap);
    }
}

TEST(StageItemManagerData, GoldBoxesLieOnStagesNotYetPassed) {
    // The gold-box table puts 100 gold on stage number 4 (index 3).
    {
        MapScene early(2);
        EXPECT_TRUE(early.Data(3).HasGoldBox());
        EXPECT_EQ(early.Data(3).RewardGold(), 100);
        EXPECT_FALSE(early.Data(4).HasGoldBox());
    }
    MapScene passed(5);
    EXPECT_FALSE(passed.Data(3).HasGoldBox());
    EXPECT_TRUE(passed.Data(11).HasGoldBox()) << "stage number 12";
}

TEST(StageItemManagerScroll, SnapPositionsSitHalfARowIntoTheirRowWithinTheBounds) {
    MapScene map(0);
    StageItemManager& list = map.list();
    const float s = WorldMapLayout::ItemSize;
    const float h = WorldMapLayout::WindowHeight;
    EXPECT_FLOAT_EQ(list.minPosition(), (h - s) * 0.5f + 22);
    EXPECT_FLOAT_EQ(list.maxPosition(), s * 74 - (h + s) * 0.5f);
    struct Case {
        float p, snapped;
    };
    const Case cases[] = {
        {1234.5f, 1330}, {600, 730}, {0, list.minPosition()}, {-50, list.minPosition()},
        {14250, list.maxPosition()}, {99999, list.maxPosition()},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(list.GetSnapPosition(c.p), c.snapped) << c.p;
}

TEST(StageItemManagerScroll, TheMapOpensCentredOnTheNewestStagesRow) {
    MapScene map(150);
    EXPECT_FLOAT_EQ(map.list().m_Scroll->position(), map.list().GetSnapPosition(37 * WorldMapLayout::ItemSize));
    ASSERT_NE(map.Cell(151), nullptr);
    EXPECT_TRUE(map.Cell(151)->gameObject().activeInHierarchy());
}

TEST(StageItemManagerScroll, TheNewestStageIsFarAt420UnitsAndNotAt419) {
    MapScene map(40); // row 10, at 2000
    struct Case {
        float position;
        bool far;
    };
    for (const Case c : {Case{2420, true}, Case{2419, false}, Case{1580, true}, Case{1581, false}, Case{2000, false}})
        EXPECT_EQ(map.list().IsFarFromNewest(c.position), c.far) << c.position;
    bool far = false;
    map.list().OnTotalNowStageVisible.Add(&map.list(), "probe", [&far](bool f) { far = f; });
    map.list().m_Scroll->MoveTo(2420);
    map.Step();
    EXPECT_TRUE(far);
    EXPECT_TRUE(engine::GameObject::Find("MyPosition") != nullptr) << "the my-position button shows";
}

TEST(StageItemManagerTaps, TapsStartOpenStagesOnly) {
    struct Case {
        int stage;      // number tapped
        bool starts;
        bool nextplay;  // nextplaychk after the tap (it was false)
    };
    const Case cases[] = {{3, true, false}, {6, true, true}, {8, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        MapScene map(5);
        map.list().nextplaychk = false;
        ScrollStageItem* cell = map.Cell(c.stage);
        ASSERT_NE(cell, nullptr);
        cell->StageSelect();
        map.Step(2);
        EXPECT_EQ(map.gm().GetGameState(), c.starts ? GAMESTATE::ThreeMatch : GAMESTATE::WorldMap);
        EXPECT_EQ(map.list().nextplaychk, c.nextplay);
        if (c.starts) EXPECT_EQ(map.list().nowplaystage, c.stage - 1);
    }
}

TEST(StageItemManagerTaps, NothingStartsWhileAClearWaitsToBeShown) {
    MapScene map(5);
    map.gm().newstageclear = true;
    map.Cell(3)->StageSelect();
    EXPECT_EQ(map.gm().GetGameState(), GAMESTATE::WorldMap);
}

// The newest stage was cleared (the result popup set the flags) and the player comes back.
void ClearNewest(MapScene& map, int stars, bool backToMap) {
    StageItemManager& list = map.list();
    list.nowplaystage = list.TotalnowStage;
    list.nextplaychk = true;
    list.playExitchk = backToMap;
    list.rewardstar = stars;
    map.gm().newstageclear = true;
    map.gm().SetGameState(GAMESTATE::ThreeMatch);
    map.gm().SetGameState(GAMESTATE::WorldMap);
    map.Step(2);
}

TEST(StageItemManagerFlows, BackOnTheMapAfterAClearTheNextStageOpensCentred) {
    MapScene map(1);
    ClearNewest(map, 2, true);
    StageItemManager& list = map.list();
    EXPECT_EQ(map.gm().GetGameState(), GAMESTATE::WorldMap) << "nothing starts by itself";
    EXPECT_EQ(list.TotalnowStage, 2);
    EXPECT_EQ(Prefs::GetInt("CurrentStage", -1), 2);
    EXPECT_EQ(map.Data(1).ClearState(), State::Completed);
    EXPECT_EQ(map.Data(1).AcquiredStar(), 2);
    EXPECT_EQ(map.Data(2).ClearState(), State::Playable);
    ASSERT_NE(map.Cell(3), nullptr);
    EXPECT_EQ(map.Cell(3)->StageBG->sprite(), "stage_bg_02");
    EXPECT_TRUE(map.Cell(3)->selectVisibleRunning()) << "the newest stage blinks";
    EXPECT_FALSE(list.nextplaychk);
    EXPECT_FALSE(map.gm().newstageclear);
    EXPECT_FLOAT_EQ(list.m_Scroll->position(), list.GetSnapPosition(0));
}

TEST(StageItemManagerFlows, AnAdvanceIntoTheNextRowMovesTheBlankRowDown) {
    MapScene map(3); // stage 4 is the last of row 0
    ClearNewest(map, 3, true);
    EXPECT_EQ(map.list().TotalnowStage, 4);
    EXPECT_EQ(map.Fill(1).stages, Stages(5, 8));
    EXPECT_TRUE(map.Fill(2).stages.empty());
    EXPECT_EQ(map.Fill(3).stages, Stages(9, 12));
}

TEST(StageItemManagerFlows, StraightOnFromTheResultStartsTheNextStage) {
    MapScene map(1);
    ClearNewest(map, 3, false);
    EXPECT_EQ(map.gm().GetGameState(), GAMESTATE::ThreeMatch);
    EXPECT_EQ(map.list().nowplaystage, 2);
    EXPECT_TRUE(map.list().nextplaychk);
}

// Advancing onto the last stage opens it like any other stage (it used to stay drawn locked
// until the next rebuild).
TEST(StageItemManagerFlows, TheLastStageOpensWhenItIsReached) {
    MapScene map(290);
    ClearNewest(map, 3, true);
    EXPECT_EQ(map.list().TotalnowStage, 291);
    EXPECT_TRUE(map.list().isLastStage);
    EXPECT_EQ(map.Data(291).ClearState(), State::Playable);
    ASSERT_NE(map.Cell(292), nullptr);
    EXPECT_EQ(map.Cell(292)->StageBG->sprite(), "stage_bg_02");
    EXPECT_FALSE(map.Cell(292)->Lock->activeSelf());
}

TEST(StageItemManagerFlows, ClearingTheLastStageFinishesTheMap) {
    MapScene map(291);
    ClearNewest(map, 3, true);
    EXPECT_EQ(map.list().TotalnowStage, kMaxStage);
    EXPECT_EQ(Prefs::GetInt("CurrentStage", -1), kMaxStage);
    EXPECT_EQ(map.Data(291).ClearState(), State::Completed);
    map.list().Init();
    map.Step();
    ASSERT_NE(map.Cell(292), nullptr);
    EXPECT_TRUE(map.Cell(292)->_ADBanner->activeSelf()) << "the finished map's banner";
}

TEST(StageItemManagerFlows, AReplayedStageKeepsTheProgress) {
    MapScene map(5);
    StageItemManager& list = map.list();
    list.nowplaystage = 2;
    list.nextplaychk = false;
    list.rewardstar = 3;
    list.stagestarchange = true;
    map.gm().SetGameState(GAMESTATE::ThreeMatch);
    map.gm().SetGameState(GAMESTATE::WorldMap);
    EXPECT_EQ(list.TotalnowStage, 5);
    EXPECT_EQ(map.Data(2).AcquiredStar(), 3);
    EXPECT_FALSE(list.stagestarchange);
}

// Gate table: index 20 (stage 21) asks for 40 stars.
TEST(StageItemManagerGates, TheGateHoldsTheAdvanceUntilItsStarsAreThere) {
    struct Case {
        int stars;
        bool opens;
    };
    for (const Case c : {Case{39, false}, Case{40, true}}) {
        SCOPED_TRACE(c.stars);
        MapScene map(19);
        map.gm().m_GameData.MyStar = c.stars;
        ClearNewest(map, 3, true);
        EXPECT_EQ(map.list().TotalnowStage, c.opens ? 20 : 19);
        EXPECT_EQ(map.list().NeedStar(), 40);
        EXPECT_EQ(Popup_Manager::INSTANCE()->isPopupAlive(11) || !Popup_Manager::INSTANCE()->popup_stack.empty(), !c.opens);
        if (!c.opens) {
            ASSERT_NE(map.Cell(21), nullptr);
            EXPECT_TRUE(map.Cell(21)->GateWay->activeSelf()) << "the gate stands before stage 21";
        }
    }
}

TEST(StageItemManagerGates, WithTheStarsCollectedATapOnTheGatedStageOpensIt) {
    MapScene map(19);
    map.gm().m_GameData.MyStar = 10;
    ClearNewest(map, 3, true);
    ASSERT_EQ(map.list().TotalnowStage, 19);
    Popup_Manager::INSTANCE()->Init();
    map.Step(30);
    map.gm().m_isTouch = true;
    map.gm().m_GameData.MyStar = 45;
    map.Cell(21)->StageSelect();
    EXPECT_EQ(map.list().TotalnowStage, 20);
}

// The gate popup before stage 21 (40 stars), with 36 stars: the stars missing, and the gold
// unlock with one coin short of the price (the shop opens over the gate, nothing is paid, the
// gold shown follows the shop) or exactly the price (the map moves on, no gold left).
TEST(StageItemManagerGates, TheGatePopupShowsTheMissingStarsAndUnlocksForItsPrice) {
    for (const bool enough : {false, true}) {
        SCOPED_TRACE(enough);
        MapScene map(19);
        const int price = PopupTexts::BuyPriceAt(13);
        ASSERT_GT(price, 0);
        map.gm().m_GameData.MyStar = 36;
        map.gm().m_GameData.MyGold = enough ? price : price - 1;
        ClearNewest(map, 3, true);
        map.Step(30);
        Popup_Manager* pm = Popup_Manager::INSTANCE();
        auto* gate = pm->GetPopup<GateWayPop>(11);
        ASSERT_TRUE(gate);
        ASSERT_TRUE(pm->isPopupAlive(11));
        EXPECT_EQ(gate->NeedStar_label->text(), "4");
        EXPECT_EQ(gate->needgold->text(), std::to_string(price));
        gate->UnlockClick();
        map.Step(60);
        if (!enough) {
            EXPECT_EQ(pm->popup_stack.back(), 2) << "the shop opens over the gate";
            EXPECT_EQ(map.gm().m_GameData.MyGold, price - 1);
            EXPECT_EQ(map.list().TotalnowStage, 19);
            map.gm().m_GameData.MyGold = 5000; // bought in the shop
            pm->Popup_Pop();
            EXPECT_EQ(gate->mygold->text(), "5000");
        } else {
            EXPECT_FALSE(pm->isPopupAlive(11));
            EXPECT_EQ(map.gm().m_GameData.MyGold, 0);
            EXPECT_EQ(Prefs::GetInt("MyGold", -1), 0);
            EXPECT_EQ(map.list().TotalnowStage, 20);
            EXPECT_FALSE(map.gm().unclokgoldchk);
        }
    }
}

// The gift of a map gold box pays the box's gold once per opening and shows it with a "+".
TEST(StageItemManagerGoldBoxes, TheGiftPaysTheBoxsGoldOncePerOpening) {
    MapScene map(5);
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    map.list().LastGettedGold = 150;
    const int gold = map.gm().m_GameData.MyGold;
    for (int opening = 1; opening <= 2; ++opening) {
        pm->popup_index = 9;
        pm->Popup_Push();
        map.Step(30);
        auto* gift = pm->GetPopup<Special_Gift>(9);
        ASSERT_TRUE(gift);
        EXPECT_EQ(gift->gold_label->text(), "+150");
        EXPECT_EQ(map.gm().m_GameData.MyGold, gold + 150 * opening);
        EXPECT_EQ(Prefs::GetInt("MyGold", -1), gold + 150 * opening);
        gift->BackButtonClick();
        map.Step(60);
        EXPECT_FALSE(pm->isPopupAlive(9));
    }
}

// ---- the map's gold boxes ------------------------------------------------------------------------
// The table puts 100 gold on stage 4 (index 3), 150 on stage 12 (index 11) and character 1 on
// stage 45 (index 44).

// Which stored wait is kept: a paid box of gold on a cleared stage; anything else (out of
// range, a stage not cleared, no box, a character's box) reads as none with a log line.
TEST(StageItemManagerMapGoldBoxes, OnlyAPaidBoxOnAClearedStageWaitsOnTheMap) {
    struct Case {
        const char* name;
        int stored, newest, waiting;
        const char* log; // "" : no line
    };
    const Case cases[] = {
        {"paid box, stage cleared", 3, 4, 3, ""},
        {"later paid box", 11, 20, 11, ""},
        {"none stored", -1, 4, -1, ""},
        {"stage not cleared", 3, 3, -1, "not cleared yet"},
        {"no box there", 4, 10, -1, "has no gold box of gold"},
        {"a character's box", 44, 50, -1, "has no gold box of gold"},
        {"below range", -7, 10, -1, "outside -1..291; read as -1"},
        {"above range", 900, 292, -1, "outside -1..291; read as 291"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        MapScene map(c.newest, 3, c.stored);
        EXPECT_EQ(map.list().MapGoldBoxStage, c.waiting);
        if (*c.log) EXPECT_TRUE(log.Contains(c.log));
        else EXPECT_FALSE(log.Contains("waiting gold box"));
        if (c.waiting >= 0) {
            EXPECT_TRUE(map.Data(c.waiting).HasGoldBox());
            EXPECT_TRUE(map.list().CanOpenGoldBox(c.waiting));
        }
        for (int other : {3, 11}) EXPECT_EQ(map.list().CanOpenGoldBox(other), other == c.waiting) << other;
        EXPECT_EQ(map.gm().m_GameData.CurrentStage, std::clamp(c.newest, 0, kMaxStage)) << "the rest of the record stays";
    }
}

// The box that the stage result paid opens from its cell: the gift shows its gold and pays
// nothing more, the wait is stored as over, and a restart shows no box.
TEST(StageItemManagerMapGoldBoxes, TheWaitingBoxOpensIntoItsGiftOnceAndARestartKeepsItOpened) {
    MapScene map(4, 3, 3);
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    map.list().ScrollToStage(3, false);
    map.Step(3);
    engine::GameObject* go = engine::GameObject::Find("GoldBox_4");
    ASSERT_TRUE(go) << "the paid box lies on stage 4's cell";
    const int gold = map.gm().m_GameData.MyGold;

    map.gm().m_isTouch = false;
    go->GetComponent<engine::Button>()->Click();
    map.Step(60);
    EXPECT_TRUE(go->activeSelf()) << "no opening with touch off";
    map.gm().m_isTouch = true;

    // A rebuild before the opening (a restart) keeps the box waiting.
    map.list().Init();
    map.list().ScrollToStage(3, false);
    map.Step(3);
    go = engine::GameObject::Find("GoldBox_4");
    ASSERT_TRUE(go);
    go->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(map.gm().m_isTouch) << "touch is off while it opens";
    go->GetComponent<engine::Button>()->Click(); // a second tap changes nothing
    map.Step(40 + 66 + 30);
    auto* gift = pm->GetPopup<Special_Gift>(9);
    ASSERT_TRUE(gift && pm->isPopupAlive(9));
    EXPECT_EQ(gift->gold_label->text(), "+100");
    EXPECT_EQ(map.gm().m_GameData.MyGold, gold) << "the result paid it already";
    EXPECT_EQ(Prefs::GetInt("MyGold", gold), gold);
    EXPECT_EQ(map.list().MapGoldBoxStage, -1);
    EXPECT_EQ(Prefs::GetInt(StageItemManager::MapGoldBoxKey, 0), -1);
    EXPECT_FALSE(map.list().CanOpenGoldBox(3));

    // The gift's close counts the box's gold into the HUD and ends on the true gold.
    gift->BackButtonClick();
    map.Step(180);
    EXPECT_EQ(WorldMapUI::Instance()->MyGold->text(), std::to_string(gold));
    EXPECT_TRUE(map.gm().m_isTouch);

    map.list().Init();
    map.list().ScrollToStage(3, false);
    map.Step(3);
    EXPECT_EQ(engine::GameObject::Find("GoldBox_4"), nullptr) << "opened for good";
    EXPECT_FALSE(map.Data(3).HasGoldBox());
}

// A newer paid box takes the wait over; the older one leaves the map (its gold was paid).
TEST(StageItemManagerMapGoldBoxes, ANewerPaidBoxTakesTheWaitOver) {
    MapScene map(11, 3, 3);
    map.list().KeepGoldBoxForMap(11, 150);
    EXPECT_EQ(map.list().MapGoldBoxStage, 11);
    EXPECT_EQ(Prefs::GetInt(StageItemManager::MapGoldBoxKey, 0), 11);
    EXPECT_FALSE(map.Data(3).HasGoldBox());
    EXPECT_FALSE(map.list().CanOpenGoldBox(3));
    EXPECT_FALSE(map.list().CanOpenGoldBox(11)) << "not until stage 12 is marked cleared";
    map.list().nowplaystage = 11;
    map.list().StageStarSetting(2);
    EXPECT_TRUE(map.list().CanOpenGoldBox(11));
    EXPECT_TRUE(map.Data(11).HasGoldBox()) << "marking the stage cleared keeps its waiting box";
    EXPECT_NE(engine::GameObject::Find("GoldBox_12"), nullptr) << "its cell shows the box to open at once";
    EXPECT_EQ(engine::GameObject::Find("GoldBox_4"), nullptr);
    engine::LogCapture log;
    map.list().KeepGoldBoxForMap(11, 0);
    EXPECT_TRUE(log.Contains("No map gold box of 0 gold"));
    EXPECT_EQ(map.list().MapGoldBoxStage, 11);
}

} // namespace
