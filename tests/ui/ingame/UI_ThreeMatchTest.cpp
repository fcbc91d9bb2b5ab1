/*
 * Checks the stage screen's widgets against a running board: score gauge and stars, move label,
 * goals, flying pieces, floating scores, notices, the skip button and the boosters. StageScreen
 * starts a stage with chosen star scores and booster stocks and waits until it has settled; a test
 * then calls the screen or MissionManager and steps frames until the animation reaches the moment
 * it checks. The screen, the managers and the saved settings are singletons, so state set through
 * one of them is read back through another.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "pieces/items/Item.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"
#include "ui/ingame/BonusSkipButton.h"
#include "ui/ingame/GoalItem.h"
#include "ui/ingame/ItemBuyPop.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/Text_Ani.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A stage of the real scene, its goal popup closed and the board waiting for a move.
struct StageScreen {
    // Members are initialised in the order they are declared, so the scene has to stay first: the
    // two lines below ask for singletons that belong to a running scene.
    testsupport::BoardTestScene scene;
    UI_ThreeMatch* ui = UI_ThreeMatch::Instance();
    GameManager* gm = GameManager::Instance();

    // The booster stock is set before the stage starts: two of the first kind and one each of the
    // others, numbers the booster tests count down from.
    explicit StageScreen(int64_t star1 = 1000, int64_t star2 = 2000, int64_t star3 = 3000, int stage = 1) {
        Stage s = testsupport::MakeStage(testsupport::FixedRows());
        s.scoreStar1 = star1;
        s.scoreStar2 = star2;
        s.scoreStar3 = star3;
        gm->m_GameData.MyItemCnt = {2, 1, 1};
        scene.Start(s, stage);
        // ASSERT_* returns from its function and cannot be used in a constructor, so a board that
        // fails to settle is reported here and the test still goes on.
        EXPECT_TRUE(scene.RunUntilSettled());
        gm->SetGameState(GAMESTATE::ThreeMatch);
    }
    void Frames(int n) { scene.engine().StepFrames(n); }
    float MarkX(const engine::Ref<engine::GameObject>& mark) const { return mark->transform().localPosition().x; }
    bool Lit(const engine::Ref<engine::GameObject>& star) const { return star->activeSelf(); }
    engine::GameObject* Button(const char* name) const { return engine::GameObject::Find(name); }
};

// Up to 10000 the label is the stage number itself; above that it is an S and the last digit, so
// 20010 reads S0 and not S10.
TEST(UI_ThreeMatchTest, StageLabelRule) {
    const std::pair<int, const char*> cases[] = {{1, "1"}, {292, "292"}, {10000, "10000"}, {10003, "S3"},
                                                 {10007, "S7"}, {20010, "S0"}};
    for (auto [stage, text] : cases) EXPECT_EQ(UI_ThreeMatch::StageText(stage), text) << stage;
    StageScreen s(1000, 2000, 3000, 10007);
    EXPECT_EQ(s.ui->Stage->text(), "S7");
}

TEST(UI_ThreeMatchTest, GaugeMarksAndStarsLightInclusivelyAtTheirThresholds) {
    StageScreen s(1000, 2000, 4000);
    // `w` is the distance from the gauge's left end, at -101, to the third star. A mark stands at
    // its share of the third score: 1000 of 4000 is a quarter of `w`, moved back by 101 and then 4
    // to the right.
    const float w = s.ui->star3_Pos_x + 101;
    EXPECT_FLOAT_EQ(s.MarkX(s.ui->Score1_trm), w * 0.25f - 101 + 4);
    EXPECT_FLOAT_EQ(s.MarkX(s.ui->Score2_trm), w * 0.5f - 101 + 4);
    EXPECT_FLOAT_EQ(s.MarkX(s.ui->Score3_trm), s.ui->star3_Pos_x + 4);
    // The third star stands inside the gauge, not at its end, so a score equal to the third
    // threshold fills only w / 202 of the full width. The fills below are scaled by the same
    // factor.
    EXPECT_FLOAT_EQ(s.ui->Start3_Gauge_Percent, w / 202);
    struct Case {
        int score;
        bool star1, star2, star3;
        float fill; // of the gauge, before its clamp
    };
    // 999 and 1000 lie on either side of the first threshold and show that reaching it is enough;
    // 6000 goes past the third one and tests the clamp at a full gauge.
    const Case cases[] = {
        {999, false, false, false, 999 / 4000.0f},
        {1000, true, false, false, 0.25f},
        {2000, true, true, false, 0.5f},
        {4000, true, true, true, 1},
        {6000, true, true, true, 1.5f},
    };
    for (const Case& c : cases) {
        s.ui->ScoreUpdate(c.score, false);
        EXPECT_EQ(s.Lit(s.ui->Star1), c.star1) << c.score;
        EXPECT_EQ(s.Lit(s.ui->Star2), c.star2) << c.score;
        EXPECT_EQ(s.Lit(s.ui->Star3), c.star3) << c.score;
        EXPECT_NEAR(s.ui->ScoreGauge->fillAmount(), std::min(1.0f, c.fill * s.ui->Start3_Gauge_Percent), 1e-5) << c.score;
    }
    s.ui->ScoreUpdate(0, false); // stars are never put out within a stage
    EXPECT_TRUE(s.Lit(s.ui->Star3));
    // ScoreUIInit is what puts the stars out, so a new stage has to go through it.
    s.ui->ScoreUIInit();
    EXPECT_FALSE(s.Lit(s.ui->Star1));
}

// With a third score of zero the fill would be 0 / 0 or 20 / 0, so the gauge needs its own rule:
// empty at score 0, full after any gain. The stars also stay dark at 0, although 0 already equals
// their thresholds.
TEST(UI_ThreeMatchTest, AStageWithoutAThirdStarScoreLightsEveryStarAtTheFirstGainAndDrawsAFullGauge) {
    StageScreen s(0, 0, 0);
    s.ui->ScoreUpdate(0, true);
    EXPECT_FALSE(s.Lit(s.ui->Star1));
    EXPECT_EQ(s.ui->ScoreGauge->fillAmount(), 0.0f);
    s.ui->ScoreUpdate(20, false);
    EXPECT_TRUE(s.Lit(s.ui->Star1) && s.Lit(s.ui->Star2) && s.Lit(s.ui->Star3));
    const float fill = s.ui->ScoreGauge->fillAmount();
    EXPECT_FALSE(std::isnan(fill));
    EXPECT_EQ(fill, 1.0f);
}

TEST(UI_ThreeMatchTest, MoveLabelChangesAtTheEndOfItsPulse) {
    StageScreen s;
    // Lets a pulse left from the stage's start run out, so that `before` is a text at rest.
    s.Frames(30);
    const std::string before = s.ui->MoveLabel->text();
    s.ui->MoveLimitSetting(7);
    struct Step {
        int frames;
        const char* shown;
    };
    // 0.05 s up and 0.05 s down: the text is written when the pulse ends, 0.1 s after the call.
    s.Frames(5);
    // Five frames are about 0.08 s, short of the pulse's end; the two that follow take it past 0.1
    // s.
    EXPECT_EQ(s.ui->MoveLabel->text(), before);
    s.Frames(2);
    EXPECT_EQ(s.ui->MoveLabel->text(), "7");
    s.ui->MoveLimitSetting(6);
    s.ui->MoveLimitSetting(5); // overlapping pulses: the last to end wins
    s.Frames(8);
    EXPECT_EQ(s.ui->MoveLabel->text(), "5");
}

TEST(UI_ThreeMatchTest, WarningAtFiveMovesTurnsTheLabelRedUntilTheNextStartAnimation) {
    StageScreen s;
    MissionManager* mm = MissionManager::Instance();
    // MoveLimitApply takes one move each time: 7 becomes 6 without a warning, then 6 becomes 5 and
    // sets it off.
    s.scene.mgr().m_CSD->limit_Move = 7;
    mm->MoveLimitApply();
    EXPECT_FALSE(s.ui->moveWarning);
    mm->MoveLimitApply(); // exactly five left
    EXPECT_TRUE(s.ui->moveWarning);
    EXPECT_EQ(s.ui->MoveLabel->color(), engine::Color(1, 0, 0, 1));
    s.Frames(40); // the music cross-fades into the warning track
    EXPECT_EQ(SoundManager::Instance()->curBGMName(), "movehurryup");
    s.ui->StartUI_Animation(true);
    EXPECT_EQ(s.ui->MoveLabel->color(), engine::Color::white());
}

TEST(UI_ThreeMatchTest, ExtraMovesCountUpStepByStepAndAddTheMovesAsTheLastStepStarts) {
    StageScreen s;
    MissionManager* mm = MissionManager::Instance();
    auto& stage = *s.scene.mgr().m_CSD;
    stage.limit_Move = 4;
    s.ui->MoveLimitSetting(4);
    s.Frames(10);
    mm->AD_MoveAddCnt(MissionManager::MoveAddType::None, 3);
    std::vector<std::string> shown{s.ui->MoveLabel->text()};
    // Stays at -1 if the moves never come, which then fails the lower bound below.
    int addedAtFrame = -1;
    // 90 frames are 1.5 s, well over the three pulses of 0.3 s. Only changes of text are stored,
    // so `shown` is the order of the labels whatever the length of each step.
    for (int f = 1; f <= 90; ++f) {
        s.Frames(1);
        if (shown.back() != s.ui->MoveLabel->text()) shown.push_back(s.ui->MoveLabel->text());
        if (addedAtFrame < 0 && stage.limit_Move == 7) addedAtFrame = f;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "5", "6", "7"}));
    // Two pulses of 0.3 s have ended (36 frames) and the third has started when the moves come.
    EXPECT_GE(addedAtFrame, 36);
    EXPECT_LE(addedAtFrame, 40);

    mm->AD_MoveAddCnt(MissionManager::MoveAddType::None, 0); // nothing to count: at once
    EXPECT_EQ(stage.limit_Move, 7);
}

// A kind without a picture, and a number outside the enum, give an empty name instead of failing.
TEST(GoalItemTest, SpriteNamesAndCounts) {
    const std::pair<MissionKind, const char*> names[] = {
        {MissionKind::Red, "item_01"},         {MissionKind::Orange, "item_06"},    {MissionKind::Donut, "item_donut"},
        {MissionKind::Cross_Line, "Mission_LC"}, {MissionKind::Hamburger, "Food_06"}, {MissionKind::Stele, "panel_Stele"},
        {MissionKind::EnemyJam, ""},            {MissionKind::Score, ""},            {static_cast<MissionKind>(99), ""},
    };
    for (auto [kind, name] : names) EXPECT_EQ(GoalItem::GetMissionSpriteName(kind), name) << static_cast<int>(kind);
    EXPECT_EQ(GoalItem::GetNormalSpriteName(ColorType::BLUE), "item_04");
    EXPECT_EQ(GoalItem::GetNormalSpriteName(ColorType::None), "");
    // Later pieces of a group start slower. The values fit 0.02 less 0.003 for each place in the
    // sequence: 5 gives 0.005, and 9 would give -0.007 but is held at zero, so a piece never
    // starts backwards.
    EXPECT_FLOAT_EQ(UI_ThreeMatch::FlightStartSpeed(0), 0.02f);
    EXPECT_FLOAT_EQ(UI_ThreeMatch::FlightStartSpeed(5), 0.005f);
    EXPECT_FLOAT_EQ(UI_ThreeMatch::FlightStartSpeed(9), 0.0f);

    StageScreen s;
    GoalItem* g = s.ui->m_ListGoalItem[0].Get();
    g->SetLabel(1, false);
    EXPECT_EQ(g->m_Label->text(), "1");
    EXPECT_FALSE(g->m_Check->gameObject().activeSelf());
    // Zero means the goal is met: the number gives way to the check mark and the picture is dimmed
    // to half.
    g->SetLabel(0, false);
    EXPECT_FALSE(g->m_Label->gameObject().activeSelf());
    EXPECT_TRUE(g->m_Check->gameObject().activeSelf());
    EXPECT_EQ(g->m_Sprite->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    g->SetLabel(40, true);
    EXPECT_EQ(g->m_Label->text(), "40%");
}

TEST(UI_ThreeMatchTest, GoalsAreLaidOutByTheirNumber) {
    StageScreen s;
    auto goal = [](MissionKind k) { return MissionInfo{MissionType::OrderN, k, 5}; };
    // Offsets for one to four goals. Three and four both stand 52 apart, but the row of four is
    // centred on -6 and not on 0.
    const std::vector<std::vector<float>> layouts = {{0}, {-30, 30}, {-52, 0, 52}, {-84, -32, 20, 72}};
    for (size_t n = 1; n <= 5; ++n) {
        std::vector<MissionInfo> goals(n, goal(MissionKind::Blue));
        s.ui->MissionInit(goals, false);
        for (size_t i = 0; i < n; ++i) {
            GoalItem* g = s.ui->m_ListGoalItem[i].Get();
            EXPECT_TRUE(g->gameObject().activeSelf());
            // Five goals have no row in the table; the widgets are then expected at their own
            // stored places.
            const float want = n <= 4 ? layouts[n - 1][i] : g->m_LocalPos.x;
            EXPECT_FLOAT_EQ(g->transform().localPosition().x, want) << n << " goals, widget " << i;
        }
    }
    s.ui->MissionInit({{MissionType::Score, MissionKind::Score, 5000}}, true);
    EXPECT_EQ(s.ui->m_ScoreMission->text(), "5000 Score");
    // The count passed in is what is still missing, not what has been scored: 10 leaves the goal
    // open and 0 ticks it off.
    s.ui->MissionUpdate(0, {MissionType::Score, MissionKind::Score, 10});
    EXPECT_FALSE(s.ui->m_ScoreClearCheck->activeSelf());
    s.ui->MissionUpdate(0, {MissionType::Score, MissionKind::Score, 0});
    EXPECT_TRUE(s.ui->m_ScoreClearCheck->activeSelf());
    EXPECT_EQ(s.ui->m_ScoreMission->color(), engine::Color::FromBytes(150, 150, 150));
}

TEST(UI_ThreeMatchTest, ACollectedPieceFliesIntoItsGoalAndCountsOnArrival) {
    StageScreen s;
    MissionManager* mm = MissionManager::Instance();
    const int before = mm->List_MsInfo_UI[0].count;
    Board* cell = s.scene.cell(4, 4);
    bool arrived = false;
    s.ui->StartRoutine(s.ui->GetMissionItemAnim(&cell->gameObject(), 0, MissionKind::Red, 0, true, [&] { arrived = true; }));
    // Early enough to catch the picture in flight; it is found by its prefab's name among the
    // screen's children.
    s.Frames(5);
    EXPECT_FALSE(arrived);
    std::vector<engine::UISprite*> flying;
    s.ui->ThreeMatch_Obj->GetComponentsInChildren<engine::UISprite>(flying);
    bool seen = false;
    for (auto* f : flying) seen |= f->gameObject().name() == "PF_GetMissionItem" && f->sprite() == "item_01";
    EXPECT_TRUE(seen) << "the goal's picture is on its way";
    s.Frames(120);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(mm->List_MsInfo_UI[0].count, before); // the goal keeper counts in its callback
}

// A flight takes its first step as it starts and one a frame after that, speeding up by the
// frame time, turning with its progress, and calls back in the frame it passes its goal; a
// picture destroyed on the way leaves the timing as it was.
TEST(UI_ThreeMatchTest, AFlightStepsOnceAFrameAndArrivesInTheFrameItPassesItsGoal) {
    for (const bool destroyMidway : {false, true}) {
        StageScreen s;
        Board* cell = s.scene.cell(2, 6);
        const int sequence = 3;
        int arrivedAt = -1;
        int frame = 0;
        s.ui->StartRoutine(s.ui->GetMissionItemAnim(&cell->gameObject(), 1, MissionKind::Red, sequence, false,
                                                    [&] { arrivedAt = frame; }));
        std::vector<engine::UISprite*> sprites;
        s.ui->ThreeMatch_Obj->GetComponentsInChildren<engine::UISprite>(sprites);
        engine::GameObject* flyer = nullptr;
        // Pooled pictures from earlier flights may hang under the same parent, so only an active
        // one is taken for the flyer.
        for (auto* f : sprites)
            if (f->gameObject().name() == "PF_GetMissionItem" && f->gameObject().activeInHierarchy()) flyer = &f->gameObject();
        ASSERT_NE(flyer, nullptr);
        // The Ref turns empty once the picture is destroyed, while the plain pointer would dangle;
        // checks after that point go through the Ref.
        engine::Ref<engine::GameObject> picture(flyer);
        // The same sums the flight makes, one a frame.
        float speed = UI_ThreeMatch::FlightStartSpeed(sequence);
        float t = 0;
        auto step = [&] {
            // Speed grows before it is added, and the rotation is compared exactly, so both the
            // order and the types of these sums matter. From a start speed of 0.011, a first frame
            // of 1/60 s gives about 0.01117, a turn of some 4 degrees.
            speed += 0.01f * engine::Time::deltaTime;
            t += speed;
        };
        step(); // as it started
        EXPECT_EQ(flyer->transform().localRotationZ(), t * 360);
        while (t <= 1) {
            ASSERT_EQ(arrivedAt, -1) << "arrived early, frame " << frame;
            if (destroyMidway && frame == 10) engine::GameObject::Destroy(flyer);
            // Raised before the frame runs: the callback reads `frame` by reference, so
            // `arrivedAt` holds the number of the very frame in which it was called.
            ++frame;
            s.Frames(1);
            step();
            if (engine::GameObject* x = picture.Get()) EXPECT_EQ(x->transform().localRotationZ(), t * 360) << frame;
            // Stops the loop if the progress never gets past 1.
            ASSERT_LT(frame, 600);
        }
        EXPECT_EQ(arrivedAt, frame) << (destroyMidway ? "picture destroyed" : "picture kept");
        if (!destroyMidway) {
            ASSERT_TRUE(picture);
            EXPECT_FALSE(picture->activeSelf()) << "back in the pool";
        }
    }
}

TEST(UI_ThreeMatchTest, FloatingScoresTakeThePieceColourAndReturnToThePool) {
    StageScreen s;
    s.ui->ScoreText(120, {0.25f, -0.5f, 0}, ColorType::RED, true);
    // A piece without a colour gets the white text. The two labels are told apart further down by
    // their text, 120 or not.
    s.ui->ScoreText(40, {0, 0, 0}, ColorType::None, false);
    std::vector<engine::Label*> labels;
    s.ui->ThreeMatch_Obj->GetComponentsInChildren<engine::Label>(labels);
    engine::Label* red = nullptr;
    engine::Label* white = nullptr;
    for (auto* l : labels)
        if (l->gameObject().name() == "PF_ScoreText") (l->text() == "120" ? red : white) = l;
    ASSERT_TRUE(red && white);
    EXPECT_EQ(red->color(), engine::Color::FromBytes(255, 40, 40));
    EXPECT_EQ(red->outlineColor, engine::Color::FromBytes(125, 20, 20));
    EXPECT_EQ(white->color(), engine::Color::FromBytes(255, 255, 255));
    EXPECT_EQ(white->outlineColor, engine::Color::FromBytes(56, 58, 58));
    EXPECT_FLOAT_EQ(red->transform().position().x, 0.25f);
    EXPECT_FLOAT_EQ(red->transform().position().y, -0.5f);
    s.Frames(150); // 2.4 s
    // The label goes back to the pool and is not destroyed, so the pointer can still be read here.
    EXPECT_FALSE(red->gameObject().activeInHierarchy());
}

TEST(UI_ThreeMatchTest, NoticesOutOfRangeShowNothingAndStillGoBack) {
    StageScreen s;
    engine::GameObject* go = ObjectPool::Instance()->GetObject(s.ui->PF_TextCombo.Get(), &s.ui->ThreeMatch_Obj->transform());
    auto* notice = go->GetComponent<Text_Ani>();
    // 42 has no picture in text_spr, so none is lit, yet the notice still runs its time and frees
    // its pooled object.
    notice->SetTextAni(42);
    for (auto& t : notice->text_spr) EXPECT_FALSE(t->activeSelf());
    s.Frames(125);
    EXPECT_FALSE(go->activeSelf());
    s.ui->ShufflingText();
}

TEST(UI_ThreeMatchTest, SkipButtonSlidesInEachTimeItIsShownAndSkipsBonusTime) {
    StageScreen s;
    engine::GameObject* skip = s.ui->BonusSkip.Get();
    s.scene.mgr().m_MatchState = MatchState::BonusTime;
    skip->SetActive(true);
    // No frame has run yet: showing the button puts it at its start at once, so it does not flash
    // at the place where it last stopped.
    EXPECT_EQ(skip->transform().localPosition(), BonusSkipButton::kFrom);
    s.Frames(50);
    EXPECT_NEAR(skip->transform().localPosition().x, BonusSkipButton::kTo.x, 0.5f);
    skip->SetActive(false);
    skip->SetActive(true);
    EXPECT_EQ(skip->transform().localPosition(), BonusSkipButton::kFrom);
    s.ui->ButtonClick(skip);
    EXPECT_NE(s.scene.mgr().m_MatchState, MatchState::BonusTime);
}

// ---- boosters --------------------------------------------------------------------------------------

TEST(BoosterTest, SelectDeselectAndTheStockedPopupWhenNoneIsLeft) {
    StageScreen s;
    MatchManager& m = s.scene.mgr();
    engine::GameObject* hammer = s.Button("C_Item1");
    engine::GameObject* bomb = s.Button("C_Item2");
    s.ui->ButtonClick(hammer);
    EXPECT_EQ(s.ui->SelectCashItem, CashItem::Hammer);
    EXPECT_EQ(m.m_TouchState, TouchState::CashItemUse);
    EXPECT_TRUE(s.ui->UI_Block->activeSelf());
    EXPECT_GT(hammer->GetComponent<engine::UISprite>()->depth(), 1000) << "raised over the blocker";
    s.ui->ButtonClick(hammer);
    EXPECT_EQ(s.ui->SelectCashItem, CashItem::None);
    EXPECT_EQ(m.m_TouchState, TouchState::Switching);
    EXPECT_LT(hammer->GetComponent<engine::UISprite>()->depth(), 1000);

    // Buttons and saved keys count from 1 but the lists from 0: C_Item2 goes with ItemTutorial2
    // and with entry 1 of the unlock effects. The first tap stores the flag and puts the effect
    // out.
    EXPECT_FALSE(SecurityPlayerPrefs::GetBool("ItemTutorial2", false));
    s.ui->ButtonClick(bomb);
    EXPECT_TRUE(SecurityPlayerPrefs::GetBool("ItemTutorial2", false));
    EXPECT_FALSE(s.ui->List_CashItemUnLockEffect[1]->activeSelf());
    s.ui->ButtonClick(bomb);

    s.gm->m_GameData.MyItemCnt[2] = 0;
    // The stock was changed behind the screen's back, so the button has to be told before it shows
    // the plus sign.
    s.ui->CashItemUpdate(2);
    EXPECT_TRUE(s.ui->List_CashItemPlus[2]->activeSelf());
    s.ui->ButtonClick(s.Button("C_Item3"));
    EXPECT_EQ(s.ui->SelectCashItem, CashItem::None);
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    EXPECT_EQ(pm->popup_stack, (std::vector<int>{15}));
    EXPECT_EQ(pm->GetPopup<ItemBuyPop>(15)->itemkind, 2);
    pm->Popup_Pop();

    m.m_StepType = StepType::Matching; // pieces moving: no selection
    s.ui->ButtonClick(hammer);
    EXPECT_EQ(s.ui->SelectCashItem, CashItem::None);
}

TEST(BoosterTest, TheHammerIsSpentWhenItsCellIsTouchedAndBreaksItAfterItsCutScene) {
    StageScreen s;
    MatchManager& m = s.scene.mgr();
    Board* cell = s.scene.cell(4, 6);
    // Held as a Ref because the piece may be gone by the time it is looked at again.
    engine::Ref<Item> piece = cell->m_Item;
    for (int use = 1; use <= 2; ++use) {
        s.ui->ButtonClick(s.Button("C_Item1"));
        s.ui->CashItemUse(cell);
        // Spent in the frame of the touch, before the cut-scene reaches the board.
        EXPECT_EQ(s.gm->m_GameData.MyItemCnt[0], 2 - use);
        // The new stock is saved in the same frame, so leaving the game during the cut-scene does
        // not bring the hammer back. The default of -1 makes a missing key fail.
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem0", -1), 2 - use);
        EXPECT_EQ(s.ui->SelectCashItem, CashItem::None);
        EXPECT_EQ(m.m_TouchState, TouchState::Switching);
        // The use is counted later than the stock is taken: here it is still one behind, and it
        // catches up once the cut-scene is over.
        EXPECT_EQ(s.ui->CashUseCnt[0], use - 1);
        s.Frames(20);
        // Checked on the first use only; by the second one this piece has already burst.
        if (use == 1) EXPECT_TRUE(piece) << "not yet struck at 0.33 s";
        s.Frames(60);
        EXPECT_EQ(s.ui->CashUseCnt[0], use);
        // A booster cannot be selected while pieces move, so the board must be at rest before the
        // next round.
        ASSERT_TRUE(s.scene.RunUntilSettled());
    }
    // A live Ref alone proves nothing, since a piece may be kept for reuse; the piece counts as
    // unbroken only if it and the cell still point at each other.
    EXPECT_FALSE(piece.Get() && piece->m_Board.Get() == cell && piece == cell->m_Item) << "the touched piece burst";
    EXPECT_EQ(s.ui->CashUseCnt, (std::array<int, 3>{2, 0, 0}));
    EXPECT_TRUE(s.ui->List_CashItemPlus[0]->activeSelf()) << "none left: the buy marker";
}

TEST(BoosterTest, LightningOnAColourlessCellStaysSelected) {
    StageScreen s;
    s.ui->ButtonClick(s.Button("C_Item3"));
    Board* cell = s.scene.cell(4, 4);
    engine::Ref<Item> piece = cell->m_Item;
    const ColorType color = piece->m_Color;
    // Takes the colour away by hand, as lightning needs one to pick its targets. The refused touch
    // costs nothing, and the same selection works once the colour is back.
    piece->m_Color = ColorType::None;
    s.ui->CashItemUse(cell);
    EXPECT_EQ(s.ui->SelectCashItem, CashItem::Lightning);
    EXPECT_EQ(s.gm->m_GameData.MyItemCnt[2], 1);
    piece->m_Color = color;
    s.ui->CashItemUse(cell);
    EXPECT_EQ(s.gm->m_GameData.MyItemCnt[2], 0);
    EXPECT_EQ(s.ui->SelectCashItem, CashItem::None);
    // Time for the lightning to play out; its use, like the hammer's, is counted after the stock
    // has gone down.
    s.Frames(240);
    EXPECT_EQ(s.ui->CashUseCnt[2], 1);
}

} // namespace
