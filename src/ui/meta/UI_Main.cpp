/*
 * Draws the title screen with its loading bar and hands over to the game when loading ends.
 * OnCreate builds the widgets with the bar hidden; ProgressLoading resets and shows it,
 * ProgressState moves it one step per call, and ProgressLoadingEnd goes through PlayClick, which
 * hides the bar and chooses the next screen. m_Process and m_MaxProcess drive the fill. The
 * consent-country check is static and uses none of this state.
 */
#include "ui/meta/UI_Main.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Label.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISprite.h"
#include "services/FirebaseManager.h"
#include "services/Native_Brige.h"
#include "services/PluginManager.h"
#include "shell/GameManager.h"
#include "shell/ShellSprites.h"
#include "shell/TableDataManager.h"
#include "shell/Timechk.h"
#include "shell/tempAppInfo.h"
#include "shell/tempUtility.h"
#include "ui/meta/PlainWidgets.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

#include <array>
#include <string_view>

bool UI_Main::_IsWideRatio = false;

namespace {
// Sizes and offsets are in the 540 x 960 space that the title background fills, with y measured
// from the centre upwards, so the bar sits below the middle and the title above it.
constexpr float kBarWidth = 400;
constexpr float kBarHeight = 28;
constexpr float kBarY = -300;
constexpr float kTitleY = 200;
constexpr int kLoadingText = 406; // "Loading..."
constexpr float kSquatRatio = 1.5f;
constexpr float kSquatScale = 0.8f;

// The consent region, each country in both of its ISO 3166-1 forms.
constexpr std::array<std::string_view, 56> kConsentCountries = {
    "AT", "AUT", "BE", "BEL", "BG", "BGR", "HR", "HRV", "CY", "CYP", "CZ", "CZE", "DK", "DNK", "EE",
    "EST", "FI", "FIN", "FR", "FRA", "DE", "DEU", "GR", "GRC", "HU", "HUN", "IE", "IRL", "IT", "ITA",
    "LV", "LVA", "LT", "LTU", "LU", "LUX", "MT", "MLT", "NL", "NLD", "PL", "POL", "PT", "PRT", "RO",
    "ROU", "SK", "SVK", "SI", "SVN", "ES", "ESP", "SE", "SWE", "GB", "GBR"};
} // namespace

// The sprites are registered before the first widget asks for one by name, and SetRatioScale comes
// last because it moves the groups held in top_ and bar_.
void UI_Main::OnCreate() {
    m_GameState = GAMESTATE::Main;
    ShellSprites::Register();
    WorldMapSprites::Register();
    engine::Transform& root = transform();
    PlainWidgets::MakeSprite(root, "TitleBack", WorldMapSprites::TitleBack, {0, 0}, {540, 960}, 0);
    engine::GameObject* top = engine::GameObject::Create("Top_Anchor", &root);
    top->transform().SetLocalPosition({0, kTitleY, 0});
    PlainWidgets::MakeSprite(top->transform(), "titleTxt", WorldMapSprites::TitleLogo, {0, 0}, {400, 220}, 1);
    // The game's name is the same in every language.
    engine::Label* name = PlainWidgets::MakeLabel(top->transform(), "Title", "Match 3", {0, 10}, 72);
    name->outlineWidth = 4;
    name->outlineColor = engine::Color::FromBytes(140, 30, 80);
    top_ = engine::Ref<engine::GameObject>(top);

    engine::GameObject* bar = engine::GameObject::Create("Bottom_Anchor", &root);
    bar->transform().SetLocalPosition({0, kBarY, 0});
    barBack_ = engine::Ref<engine::UISprite>(PlainWidgets::MakeSprite(
        bar->transform(), "Progress_barbg", ShellSprites::BarBack, {0, 0}, {kBarWidth + 8, kBarHeight + 8}, 1));
    // The fill has the bar's full size and is revealed from 0 to 1 by its fill amount, so progress
    // never changes its width. The back is 8 units larger each way, which leaves a rim of 4 around
    // it.
    engine::UISprite* fill =
        PlainWidgets::MakeSprite(bar->transform(), "Progress_bar", ShellSprites::BarFill, {0, 0}, {kBarWidth, kBarHeight}, 2);
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    bar_ = engine::Ref<engine::GameObject>(bar);
    fill_ = engine::Ref<engine::UISprite>(fill);
    progressText_ = engine::Ref<engine::Label>(PlainWidgets::MakeLabel(bar->transform(), "Porcess_txt", "", {0, -44}, 24));
    ShowBar(false);

    // The debug jumps: only in cheat mode, and never over a player's game otherwise.
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->isCheatModeOn) {
        engine::GameObject* debug = engine::GameObject::Create("DebugButtons", &root);
        debug->transform().SetLocalPosition({0, -420, 0});
        // The factor (i - 2) centres the row: the buttons land at x = -120, 0 and 120.
        for (int i = 1; i <= 3; ++i) {
            const std::string label = "Button " + std::to_string(i);
            PlainWidgets::MakeButton(debug->transform(), label, std::to_string(i), {(i - 2) * 120.0f, 0}, {100, 50},
                                     [this, label] {
                                         // The pressed object is found by name at press time, and
                                         // label is captured by value because the loop's string is
                                         // gone by then. The names must stay in step with those
                                         // tested in ButtonClick.
                                         if (engine::GameObject* pressed = engine::GameObject::Find(label)) ButtonClick(*pressed);
                                     });
        }
        debug_ = engine::Ref<engine::GameObject>(debug);
    }
    SetRatioScale();
}

// A 1080 x 1920 screen gives 1.78 and keeps the layout; 1536 x 2048 gives 1.33 and gets the squat
// one. A width of 0 gives ratio 0, which avoids the division and leaves the layout alone.
void UI_Main::SetRatioScale() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float ratio = w > 0 ? h / w : 0;
    engine::Log("화면 비율 : " + std::to_string(ratio));
    if (ratio > 0 && ratio < kSquatRatio) {
        const engine::Vec3 scale{kSquatScale, kSquatScale, kSquatScale};
        // The anchors' relative offsets (0, 0.01) and (0, 0.1) of the screen height.
        if (engine::GameObject* top = top_.Get()) {
            // Scale and position are set as absolute values, so a second call doesn't shrink or
            // shift the groups further. The title goes from y 200 to 190.4, the bar from -300 to
            // -204.
            top->transform().SetLocalScale(scale);
            top->transform().SetLocalPosition({0, kTitleY - 960 * 0.01f, 0});
        }
        if (engine::GameObject* bar = bar_.Get()) {
            bar->transform().SetLocalScale(scale);
            bar->transform().SetLocalPosition({0, kBarY + 960 * 0.1f, 0});
        }
    }
    _IsWideRatio = false;
}

// Switches the two bar sprites and not their Bottom_Anchor parent, because the progress text under
// the same parent is shown and hidden separately.
void UI_Main::ShowBar(bool on) {
    if (engine::UISprite* f = fill_.Get()) f->gameObject().SetActive(on);
    if (engine::UISprite* b = barBack_.Get()) b->gameObject().SetActive(on);
}

// Testing the fill alone is enough, since ShowBar switches fill and back together.
bool UI_Main::barShown() const { return fill_ && fill_->gameObject().activeSelf(); }
bool UI_Main::progressTextShown() const { return progressText_ && progressText_->gameObject().activeSelf(); }
float UI_Main::fillAmount() const { return fill_ ? fill_->fillAmount() : 0; }

std::string UI_Main::ProgressText() const { return std::to_string(m_Process) + "/" + std::to_string(m_MaxProcess); }

// Call this before the first ProgressState of a loading run; otherwise the count goes on from the
// previous run.
void UI_Main::ProgressLoading() {
    m_Process = 0;
    if (fill_) fill_->SetFillAmount(0);
    ShowBar(true);
    if (progressText_) progressText_->gameObject().SetActive(false);
}

// The casts keep this from being an integer division, which would hold the bar at 0 until the last
// step. With 6 steps, the third call gives 3 / 6 = 0.5 and the sixth fills the bar and brings up
// the text.
void UI_Main::ProgressState() {
    ++m_Process;
    if (fill_) fill_->SetFillAmount(static_cast<float>(m_Process) / static_cast<float>(m_MaxProcess));
    if (m_Process >= m_MaxProcess) ProgresstxtDisplay();
}

// The text is fetched from the table here and not in OnCreate, so the table data is needed only
// once the bar is full.
void UI_Main::ProgresstxtDisplay() {
    if (!progressText_) return;
    progressText_->SetText(TableDataManager::Instance()->GetLocalizeText(kLoadingText));
    progressText_->gameObject().SetActive(true);
}

void UI_Main::loadingComplete() {
    if (progressText_) progressText_->gameObject().SetActive(false);
    ShowBar(false);
}

// Leaves the title screen by itself, through the same PlayClick that other code can call directly.
void UI_Main::ProgressLoadingEnd() {
    Singleton<SoundManager>::Instance()->PlayBGM("intro_bgm", true, true, 1.0f);
    if (Timechk::instance) engine::GameObject::Destroy(&Timechk::instance->gameObject());
    PlayClick();
}

// Without a game manager this returns at once, so the bar stays up and no screen is entered.
void UI_Main::PlayClick() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    tempUtility::Instance().setEndLoadingTime(static_cast<float>(engine::Time::time));
    if (tempAppInfo* overlay = gm->temp_app_info.Get()) overlay->gameObject().SetActive(gm->isCheatModeOn);
    FirebaseManager::Instance()->startSessionTime();
    PluginManager::ADB_start();
    // Raised on each way out of the title; UI_CarPort::StartUI lowers it again.
    gm->m_startCarport = true;
    loadingComplete();
    // Stages count from 0 in the stored data and from 1 in GameStart: a TotalnowStage of 4 starts
    // stage 5, and nowplaystage goes back to 4. Without a stage list the saved CurrentStage is
    // used instead.
    if (gm->m_GameData.GamePlayFirst) {
        StageItemManager* list = StageItemManager::Instance();
        const int stage = (list ? list->TotalnowStage : gm->m_GameData.CurrentStage) + 1;
        gm->SetGameState(GAMESTATE::ThreeMatch);
        gm->GameStart(stage);
        if (list) {
            list->nowplaystage = stage - 1;
            // UI_WorldMap::MyDataSetting reads this flag: while it is set and playExitchk is not,
            // the map doesn't start the intro music.
            list->nextplaychk = true;
        }
    } else {
        gm->SetGameState(GAMESTATE::WorldMap);
    }
}

// Cheat mode is tested again here because the method is public and can be called without the debug
// buttons. Any other name does nothing.
void UI_Main::ButtonClick(const engine::GameObject& button) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->isCheatModeOn) return;
    const std::string& name = button.name();
    if (name == "Button 1") gm->SetGameState(GAMESTATE::WorldMap);
    else if (name == "Button 2") gm->SetGameState(GAMESTATE::ThreeMatch);
    else if (name == "Button 3") gm->SetGameState(GAMESTATE::CarPort);
}

// The match is exact and case-sensitive: "FR" and "FRA" are both in the region, while "fr" and an
// empty string are not.
bool UI_Main::IsConsentCountry(const std::string& country) {
    for (std::string_view code : kConsentCountries)
        if (code == country) return true;
    return false;
}

bool UI_Main::CheckGDPR() {
    engine::Log(" On Check GDPR");
    const std::string country = Native_Brige::GetCountry_ISO_3166_1();
    engine::Log(" Native Contry : " + country);
    return IsConsentCountry(country);
}

void UI_Main::StartUI() { gameObject().SetActive(true); }

void UI_Main::EndUI() {}
