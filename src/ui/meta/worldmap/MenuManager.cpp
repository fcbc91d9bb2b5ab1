/*
 * Turns presses on the menu bar into popup pushes, or into the start of the newest stage. The
 * handlers ask TouchOn first, which also answers no while there is no GameManager, and Push hands
 * the index to the shared popup stack. Starting a stage is the one action spread over time: a
 * routine scrolls the list, waits StartDelay and then starts the stage.
 */
#include "ui/meta/worldmap/MenuManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/TableDataManager.h"
#include "ui/ingame/PopupIndex.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StageItemManager.h"

namespace {
} // namespace

void MenuManager::Start() {
    if (engine::UISprite* s = gamecenter_btn.Get()) s->SetSprite(GameCenterSprite);
    TableDataManager::Instance();
    if (engine::GameObject* more = more_icon.Get()) more->SetActive(false);
}

bool MenuManager::TouchOn() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->m_isTouch;
}

void MenuManager::Push(int index) { Popup_Manager::INSTANCE()->Popup_Push(index); }

void MenuManager::moveToGameCenter() {
    if (TouchOn()) Push(PopupIndex::GameCenter);
}

void MenuManager::moveToShop() {
    if (TouchOn()) Push(PopupIndex::Shop);
}

void MenuManager::moveToOption() {
    if (TouchOn()) Push(PopupIndex::Option);
}

void MenuManager::moveToGameQuit() {
    if (TouchOn() && !AdManager::Instance()->IsAdPlaying) Push(PopupIndex::Quit);
}

void MenuManager::moveToCurLevelStart() {
    if (!TouchOn()) return;
    engine::Log("Click Start");
    StartRoutine(CO_CurLevelStart());
}

engine::Routine MenuManager::CO_CurLevelStart() {
    // The list is looked up again after the wait rather than kept, since it may have gone during
    // that half second.
    if (StageItemManager* list = StageItemManager::Instance()) list->ScrollToTotalNowStage(true);
    co_await engine::WaitSeconds(StartDelay);
    if (StageItemManager* list = StageItemManager::Instance()) list->StartCurLevelStage();
}
