#include "ui/meta/worldmap/MenuManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/TableDataManager.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StageItemManager.h"

namespace {
constexpr int kOptionPopup = 1;
constexpr int kShopPopup = 2;
constexpr int kGameCenterPopup = 10;
constexpr int kQuitPopup = 13;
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

void MenuManager::Push(int index) {
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    popups->popup_index = index;
    popups->Popup_Push();
}

void MenuManager::moveToGameCenter() {
    if (TouchOn()) Push(kGameCenterPopup);
}

void MenuManager::moveToShop() {
    if (TouchOn()) Push(kShopPopup);
}

void MenuManager::moveToOption() {
    if (TouchOn()) Push(kOptionPopup);
}

void MenuManager::moveToGameQuit() {
    if (TouchOn() && !AdManager::Instance()->IsAdPlaying) Push(kQuitPopup);
}

void MenuManager::moveToCurLevelStart() {
    if (!TouchOn()) return;
    engine::Log("Click Start");
    StartRoutine(CO_CurLevelStart());
}

engine::Routine MenuManager::CO_CurLevelStart() {
    if (StageItemManager* list = StageItemManager::Instance()) list->ScrollToTotalNowStage(true);
    co_await engine::WaitSeconds(StartDelay);
    if (StageItemManager* list = StageItemManager::Instance()) list->StartCurLevelStage();
}
