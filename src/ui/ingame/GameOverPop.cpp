/*
 * Shows the failed stage's number and a text, and offers a way back into the stage or out to the
 * map. Awake builds the widgets with empty captions; Init fills them in, reports the lost game and
 * starts a short wait that ends in the popup manager's adddisplaysetting. Both buttons hand over
 * to the Parent_Pop component on the same object and do nothing more when it has none.
 */
#include "ui/ingame/GameOverPop.h"

#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"
#include "ui/ingame/Parent_Pop.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StageItemManager.h"

void GameOverPop::Awake() {
    engine::Transform& window = PopupWidgets::Window(gameObject());
    engine::Ref<GameOverPop> self(this);
    title = PopupWidgets::AddFrame(window, {460, 460}, 0, "");
    engine::UISprite* face = PopupWidgets::AddSprite(window, "Broken", PopupSprites::StarOff, {0, 100}, {150, 150}, 2);
    face->SetColor(engine::Color::FromBytes(170, 150, 200));
    infotxt = PopupWidgets::AddLabel(window, "infotxt", "", {0, -5}, 24, 3, engine::Color::FromBytes(110, 60, 30));
    infotxt->outlineWidth = 0;
    infotxt->maxWidth = 400;
    // The button callbacks hold a Ref and not a bare this, so a press that finds the popup gone
    // does nothing.
    engine::GameObject* retry = PopupWidgets::AddButton(window, "replayclick", PopupSprites::ButtonGreen, "", {0, -95},
                                                        {240, 76}, 5, [self] {
                                                            if (GameOverPop* p = self.Get()) p->replayclick();
                                                        });
    replay = PopupWidgets::AddLabel(retry->transform(), "Caption", "", {0, 2}, 30, 6);
    PopupWidgets::AddButton(window, "GameoverExit", PopupSprites::ButtonBlue, "Map", {0, -185}, {200, 60}, 5, [self] {
        if (GameOverPop* p = self.Get()) p->GameoverExit();
    });
}

void GameOverPop::Init() {
    // nowplaystage counts from 0, so 11 is shown as stage 12; without a stage manager the board's
    // m_StageIndex is shown as it is.
    const int shown = StageItemManager::Instance() ? StageItemManager::Instance()->nowplaystage + 1
                                                 : (MatchManager::Instance() ? MatchManager::Instance()->m_StageIndex : 0);
    if (title) title->SetText("Stage " + std::to_string(shown));
    if (infotxt) infotxt->SetText(PopupTexts::GetLocalizeText(40));
    if (replay) replay->SetText(PopupTexts::GetLocalizeText(41));
    if (MatchManager* match = MatchManager::Instance()) match->Analytics_GameEnd(false);
    StartRoutine(ButtonDiaplay());
}

void GameOverPop::playbuttondisplay() { StartRoutine(ButtonDiaplay()); }

engine::Routine GameOverPop::ButtonDiaplay() {
    co_await engine::WaitSeconds(0.4f);
    Popup_Manager::INSTANCE()->adddisplaysetting();
}

void GameOverPop::GameoverExit() {
    if (auto* p = GetComponent<Parent_Pop>()) p->QuitToWorldMap(false);
}

void GameOverPop::replayclick() {
    // The flag has to be set before ComeBackGame, so that whatever runs from that call on already
    // sees a replay.
    if (GameManager* gm = GameManager::Instance()) gm->m_replaychk = true;
    if (auto* p = GetComponent<Parent_Pop>()) p->ComeBackGame();
}
