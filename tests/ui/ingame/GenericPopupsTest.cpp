/*
 * Drives the shared popups on a settled stage: a test sets the caller's fields or actions, opens a
 * popup by index, calls a button's handler and looks at popup_stack. Many of those fields and
 * actions are static members, which outlast the popup that used them, so several tests check what
 * is left behind after a close. Frame counts matter too, since a popup with a close clip stays on
 * the stack until the clip has played.
 */
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "pvp/PVP_Manager.h"
#include "shell/GameManager.h"
#include "support/BoardTestScene.h"
#include "ui/ingame/Loading.h"
#include "ui/ingame/NoticePop.h"
#include "ui/ingame/OneButtonPopup.h"
#include "ui/ingame/Parent_Pop.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/TwoButtonPopup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Scene {
    testsupport::BoardTestScene scene;
    // Declared after scene, so that both singletons are looked up once the board scene exists.
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    GameManager* gm = GameManager::Instance();
    Scene() {
        scene.Start(testsupport::MakeStage(testsupport::FixedRows()));
        scene.RunUntilSettled();
        pm->Init();
        gm->SetGameState(GAMESTATE::ThreeMatch);
    }
    // popup_index tells Popup_Push which popup to open; the 15 frames are a quarter of a second
    // for it to appear.
    void Open(int index) {
        pm->popup_index = index;
        pm->Popup_Push();
        scene.engine().StepFrames(15);
    }
    void Frames(int n) { scene.engine().StepFrames(n); }
};

TEST(OneButtonPopupTest, TextsFromTheCallersFields) {
    struct Case {
        int notice, count;
        const char* noticeText;
        const char* countText;
    };
    // -1 stands for no text, while 0 is a real count and shows as "+0". The notice numbers pick
    // texts: 190 gives "Notice", 131 "Coupon accepted!".
    const Case cases[] = {
        {-1, -1, "", ""},
        {190, 0, "Notice", "+0"},
        {131, 1000, "Coupon accepted!", "+1000"},
    };
    Scene s;
    auto* pop = s.pm->GetPopup<OneButtonPopup>(39);
    for (const Case& c : cases) {
        OneButtonPopup::TitleIndex = 145;
        OneButtonPopup::NoticeIndex = c.notice;
        OneButtonPopup::Count = c.count;
        OneButtonPopup::ImageName = "gold_01";
        // Init() alone fills the labels from the static fields, so the popup need not be opened
        // and one instance serves all cases.
        pop->Init();
        EXPECT_EQ(pop->TitleText->text(), "Get Reward");
        EXPECT_EQ(pop->NoticeText->text(), c.noticeText);
        EXPECT_EQ(pop->CountText->text(), c.countText);
    }
}

TEST(OneButtonPopupTest, BackKeyCountsAsOkOnceAndClosesAtOnce) {
    Scene s;
    int ok = 0;
    OneButtonPopup::OKButtonAction = [&] { ++ok; };
    s.Open(39);
    s.pm->GetPopup<OneButtonPopup>(39)->BackButtonClick();
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(s.pm->popup_stack.empty()); // no clip: closed in the same frame
    // Half a second more, to show that the action does not run a second time.
    s.Frames(30);
    EXPECT_EQ(ok, 1);
}

TEST(TwoButtonPopupTest, BackKeyCountsAsTheSecondButtonAndPlaysTheClose) {
    Scene s;
    int ok = 0, closed = 0;
    TwoButtonPopup::OKButtonAction = [&] { ++ok; };
    TwoButtonPopup::CloseButtonAction = [&] { ++closed; };
    s.Open(40);
    // The back key must take the close action and leave the OK action alone, hence the two
    // separate counters.
    s.pm->GetPopup<TwoButtonPopup>(40)->BackButtonClick();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(s.pm->popup_stack, (std::vector<int>{40})); // the close clip is playing
    s.Frames(30);
    EXPECT_TRUE(s.pm->popup_stack.empty());
    // The end of the clip must not run the close action again.
    EXPECT_EQ(closed, 1);
}

// An action left from a popup closed without it must not run at a later, unrelated OK.
TEST(TwoButtonPopupTest, ActionsOfAClosedPopupAreCleared) {
    Scene s;
    int stale = 0;
    TwoButtonPopup::OKButtonAction = [&] { ++stale; };
    TwoButtonPopup::CloseButtonAction = [&] { ++stale; };
    s.Open(40);
    s.pm->GetPopup<TwoButtonPopup>(40)->ExitClick(); // the close clip, neither action
    s.Frames(30);
    // An empty std::function tests false: the close has to drop the actions, not merely leave them
    // uncalled.
    EXPECT_FALSE(TwoButtonPopup::OKButtonAction);
    EXPECT_FALSE(TwoButtonPopup::CloseButtonAction);
    s.Open(39); // a later notice whose caller set no action
    s.pm->GetPopup<OneButtonPopup>(39)->OnOKClickButton();
    // Both actions raise the same counter, so 0 shows that neither ran, at the close or at the
    // later OK.
    EXPECT_EQ(stale, 0);
}

// Unlike the two-button popup, this one keeps its text and actions after closing, so it can be
// opened again without a new notice_setting.
TEST(NoticePopTest, ConfirmAndCancelRunTheirActionsAndStaySetUntilTheNextNotice) {
    Scene s;
    auto* notice = s.pm->GetPopup<NoticePop>(33);
    int ok = 0, cancel = 0;
    notice->notice_setting("Hello", [&] { ++ok; }, [&] { ++cancel; });
    s.Open(33);
    EXPECT_EQ(notice->title_txt->text(), "Notice");
    EXPECT_EQ(notice->notice_txt->text(), "Hello");
    notice->ButtonClick();
    s.Frames(30);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(s.pm->popup_stack.empty());
    s.Open(33); // no new notice_setting: the same text and actions
    notice->BackButtonClick();
    s.Frames(30);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(notice->notice_txt->text(), "Hello");
    // Null actions replace the old ones. The confirm that follows must close without a callback,
    // so ok stays at 1 from the first notice.
    notice->notice_setting("Next", nullptr, nullptr);
    s.Open(33);
    notice->ButtonClick();
    s.Frames(30);
    EXPECT_EQ(ok, 1);
}

TEST(LoadingTest, LooksSwitchWhenShownAndStayWhenHidden) {
    Scene s;
    Loading* loading = Loading::Instance();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->root->activeSelf());
    loading->SetShow(true, LoadingType::Circle);
    EXPECT_TRUE(loading->loading1->activeSelf());
    EXPECT_FALSE(loading->loading2->activeSelf());
    loading->SetShow(true, LoadingType::Icon);
    EXPECT_FALSE(loading->loading1->activeSelf());
    EXPECT_TRUE(loading->loading2->activeSelf());
    // When hiding, the look passed in is ignored: Circle is given here, yet the Icon look stays
    // the active child under the hidden root.
    loading->SetShow(false, LoadingType::Circle);
    EXPECT_FALSE(loading->m_isShow);
    EXPECT_FALSE(loading->root->activeSelf());
    EXPECT_TRUE(loading->loading2->activeSelf());
}

TEST(Parent_PopTest, ComeBackGameRestartsOnlyWhenARestartWasAsked) {
    Scene s;
    MatchManager& m = s.scene.mgr();
    const int limit = m.m_CSD->limit_Move;
    // 3 serves as a mark: a restart sets the move limit anew, so finding 3 afterwards means the
    // stage went on. This needs a stage whose own limit is not 3.
    m.m_CSD->limit_Move = 3;
    s.Open(17);
    s.pm->GetPopup<Parent_Pop>(17)->ComeBackGame();
    s.Frames(30);
    EXPECT_TRUE(s.pm->popup_stack.empty());
    EXPECT_EQ(m.m_CSD->limit_Move, 3); // only closed

    // The request is used up by ComeBackGame, which has to leave the flag false or the next close
    // would restart the stage again.
    s.gm->m_restatchk = true;
    s.Open(17);
    s.pm->GetPopup<Parent_Pop>(17)->ComeBackGame();
    s.Frames(30);
    EXPECT_FALSE(s.gm->m_restatchk);
    EXPECT_NE(m.m_CSD->limit_Move, 3) << "the stage started again, limit " << limit;
}

TEST(Parent_PopTest, MoveToBottomInAVersusBattleOnlyClearsItsFlag) {
    Scene s;
    auto* pvp = Gemvar::Net::PVP_Manager::Instance();
    // The flag is set by hand; no battle is running, which is enough for MoveToBottom to take the
    // versus branch.
    pvp->isPlayingPVP = true;
    int listened = 0;
    Parent_Pop::OnPopupPoped.Add([&] { ++listened; });
    s.Open(16);
    // Kept to show that the player's stage number does not change when the popup closes.
    const int stage = s.gm->m_GameData.CurrentStage;
    s.pm->GetPopup<Parent_Pop>(16)->MoveToBottom();
    s.Frames(30);
    EXPECT_TRUE(s.pm->popup_stack.empty());
    EXPECT_FALSE(pvp->isPlayingPVP);
    EXPECT_EQ(listened, 1);
    // The listener captures a local by reference and the list is static, so it has to be emptied
    // once it has fired.
    EXPECT_TRUE(Parent_Pop::OnPopupPoped.empty());
    EXPECT_EQ(s.gm->m_GameData.CurrentStage, stage);
    EXPECT_TRUE(s.scene.mgr().GameField->activeSelf()); // the stage was not left
}

} // namespace
