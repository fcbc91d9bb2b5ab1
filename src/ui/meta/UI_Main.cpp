#include "ui/meta/UI_Main.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "services/FirebaseManager.h"
#include "services/PluginManager.h"
#include "shell/GameManager.h"
#include "shell/ShellSprites.h"
#include "shell/TableDataManager.h"
#include "shell/Timechk.h"
#include "shell/tempAppInfo.h"
#include "shell/tempUtility.h"
#include "ui/meta/PlainWidgets.h"
#include "ui/meta/StageItemManager.h"

namespace {
constexpr float kBarWidth = 400;
constexpr float kBarHeight = 28;
constexpr float kBarY = -300;
constexpr int kLoadingText = 406; // "Loading..."
} // namespace

void UI_Main::OnCreate() {
    m_GameState = GAMESTATE::Main;
    ShellSprites::Register();
    engine::Transform& root = transform();
    PlainWidgets::MakeSprite(root, "TitleBack", ShellSprites::White, {0, 0}, {540, 960}, 0)
        ->SetColor(engine::Color::FromBytes(70, 40, 110, 255));
    // The game's name is the same in every language.
    PlainWidgets::MakeLabel(root, "Title", "Match 3", {0, 200}, 72);
    engine::GameObject* bar = engine::GameObject::Create("LoadingBar", &root);
    bar->transform().SetLocalPosition({0, kBarY, 0});
    PlainWidgets::MakeSprite(bar->transform(), "BarBack", ShellSprites::BarBack, {0, 0}, {kBarWidth + 8, kBarHeight + 8}, 1);
    engine::UISprite* fill =
        PlainWidgets::MakeSprite(bar->transform(), "BarFill", ShellSprites::BarFill, {0, 0}, {kBarWidth, kBarHeight}, 2);
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    bar_ = engine::Ref<engine::GameObject>(bar);
    fill_ = engine::Ref<engine::UISprite>(fill);
    progressText_ = engine::Ref<engine::Label>(PlainWidgets::MakeLabel(bar->transform(), "ProgressText", "", {0, -44}, 24));
    ShowBar(false);
}

void UI_Main::ShowBar(bool on) {
    if (bar_) bar_->SetActive(on);
}

bool UI_Main::barShown() const { return bar_ && bar_->activeSelf(); }

std::string UI_Main::ProgressText() const { return std::to_string(m_Process) + "/" + std::to_string(m_MaxProcess); }

void UI_Main::ProgressLoading() {
    m_Process = 0;
    if (fill_) fill_->SetFillAmount(0);
    ShowBar(true);
    if (progressText_) progressText_->gameObject().SetActive(false);
}

void UI_Main::ProgressState() {
    ++m_Process;
    if (fill_) fill_->SetFillAmount(static_cast<float>(m_Process) / static_cast<float>(m_MaxProcess));
    if (m_Process >= m_MaxProcess && progressText_) {
        progressText_->SetText(TableDataManager::Instance()->GetLocalizeText(kLoadingText));
        progressText_->gameObject().SetActive(true);
    }
}

void UI_Main::ProgressLoadingEnd() {
    SoundManager::Instance()->PlayBGM("intro_bgm", true, true, 1.0f);
    if (Timechk::instance) engine::GameObject::Destroy(&Timechk::instance->gameObject());
    PlayClick();
}

void UI_Main::PlayClick() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    tempUtility::Instance().setEndLoadingTime(static_cast<float>(engine::Time::time));
    if (tempAppInfo* overlay = gm->temp_app_info.Get()) overlay->gameObject().SetActive(gm->isCheatModeOn);
    FirebaseManager::Instance()->startSessionTime();
    PluginManager::ADB_start();
    gm->m_startCarport = true;
    ShowBar(false);
    if (gm->m_GameData.GamePlayFirst) {
        StageItemManager* list = StageItemManager::Instance();
        const int stage = (list ? list->TotalnowStage : gm->m_GameData.CurrentStage) + 1;
        if (list) list->nextplaychk = true;
        gm->SetGameState(GAMESTATE::ThreeMatch);
        gm->GameStart(stage);
    } else {
        gm->SetGameState(GAMESTATE::WorldMap);
    }
}

void UI_Main::StartUI() { gameObject().SetActive(true); }

void UI_Main::EndUI() {}
