#include "ui/meta/UI_WorldMap.h"

#include "engine/GameObject.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"
#include "shell/ShellSprites.h"
#include "shell/TimeManager.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/PlainWidgets.h"
#include "ui/meta/StageItemManager.h"

#include <algorithm>

namespace {
constexpr int kColumns = 5;
constexpr int kRows = 12;
constexpr float kPitchX = 96;
constexpr float kPitchY = 64;
constexpr float kTopY = 330;
constexpr int kDailyRewardPopup = 0;
} // namespace

void UI_WorldMap::OnCreate() {
    m_GameState = GAMESTATE::WorldMap;
    ShellSprites::Register();
    PlainWidgets::MakeSprite(transform(), "MapBack", ShellSprites::White, {0, 0}, {540, 960}, 0)
        ->SetColor(engine::Color::FromBytes(60, 140, 90, 255));
}

void UI_WorldMap::StartUI() {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->m_specialmissionchk = false;
        gm->m_specialmissionstart = false;
        gm->m_adsRewardchk = false;
    }
    TimeManager* time = TimeManager::Instance();
    if (!time->timemanagerInitchk) time->Init();
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    popups->Init();
    if (gm && gm->dailyrewardchk) {
        popups->popup_index = kDailyRewardPopup;
        popups->Popup_Push();
    }
    RefreshStageButtons();
}

void UI_WorldMap::EndUI() {}

void UI_WorldMap::RefreshStageButtons() {
    if (list_) engine::GameObject::Destroy(list_.Get());
    engine::GameObject* list = engine::GameObject::Create("StageList", &transform());
    list_ = engine::Ref<engine::GameObject>(list);
    const StageItemManager* items = StageItemManager::Instance();
    int open = (items ? items->TotalnowStage : 0) + 1;
    if (items && items->MaxStage > 0) open = std::min(open, items->MaxStage);
    // The furthest stages when more are open than the plain list can show.
    const int first = std::max(1, open - kColumns * kRows + 1);
    for (int stage = first; stage <= open; ++stage) {
        const int slot = stage - first;
        const float x = (static_cast<float>(slot % kColumns) - (kColumns - 1) * 0.5f) * kPitchX;
        const float y = kTopY - static_cast<float>(slot / kColumns) * kPitchY;
        PlainWidgets::MakeButton(list->transform(), "Stage_" + std::to_string(stage), std::to_string(stage), {x, y},
                                 {84, 52}, [stage] {
                                     if (UI_WorldMap* map = UI_WorldMap::Instance()) map->OnClickStageItem(stage);
                                 });
    }
}

void UI_WorldMap::OnClickStageItem(int stage) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->m_isTouch) return;
    if (StageItemManager* items = StageItemManager::Instance()) {
        items->nowplaystage = stage - 1;
        items->nextplaychk = stage == items->TotalnowStage + 1;
    }
    gm->newstageclear = false;
    gm->playquitchk = false;
    gm->m_specialmissionchk = false;
    gm->m_specialmissionstart = false;
    gm->SetGameState(GAMESTATE::ThreeMatch);
    gm->GameStart(stage);
}
