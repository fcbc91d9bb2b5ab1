/*
 * Shows progress through the special mission stages and lets the player start the next one or
 * leave. Awake lays out the marks, Init lights those already cleared and starts CO_Blink, which
 * flashes the next one for as long as it runs. Level() supplies the progress to all of them. The
 * two buttons report the choice through a pair of GameManager flags before the popup closes.
 */
#include "ui/meta/MissionStagesPop.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "shell/GameData.h"
#include "shell/GameManager.h"
#include "ui/ingame/Parent_Pop.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"

#include <algorithm>

namespace {
constexpr int kTitle = 141;
constexpr int kSubtitle = 142;
constexpr int kButton = 143;
} // namespace

// Each stage has two stars in the same place, the unlit one at depth 3 and the lit one at depth 4.
// Only the lit ones go into missionlevel, so hiding an entry uncovers the unlit star below it.
void SpecialMissionPop::Awake() {
    StandInPop::Awake();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    PopupWidgets::AddLabel(window, "subtitletxt", "", {0, 90}, 24, 4);
    for (int i = 0; i < kStages; ++i) {
        // The five stars run from -160 to 160 in steps of 80, centred on the window.
        const float x = -160.0f + 80.0f * static_cast<float>(i);
        PopupWidgets::AddSprite(window, "Slot_" + std::to_string(i), PopupSprites::StarOff, {x, 10}, {60, 60}, 3);
        missionlevel.emplace_back(
            &PopupWidgets::AddSprite(window, "Level_" + std::to_string(i), PopupSprites::StarOn, {x, 10}, {60, 60}, 4)->gameObject());
    }
    PopupWidgets::AddButton(window, "PlayButtonClick", PopupSprites::ButtonGreen, " ", {0, -110}, {180, 60}, 5,
                            [this] { PlayButtonClick(); });
}

// The result is both the number of cleared stages and the index of the next one; kStages means
// that none is left.
int SpecialMissionPop::Level() const {
    const GameManager* gm = GameManager::Instance();
    // A level from the record is checked on load; kept inside the marks here all the same.
    return gm ? std::clamp(gm->m_GameData.NowMissionLevel, 0, kStages) : 0;
}

void SpecialMissionPop::Init() {
    tempcnt = 0;
    titleText = PopupTexts::GetLocalizeText(kTitle);
    StandInPop::Init();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    if (engine::Transform* sub = window.Find("subtitletxt"))
        if (auto* l = sub->gameObject().GetComponent<engine::Label>()) l->SetText(PopupTexts::GetLocalizeText(kSubtitle));
    if (engine::Transform* play = window.Find("PlayButtonClick"))
        if (auto* l = play->gameObject().GetComponentInChildren<engine::Label>()) l->SetText(PopupTexts::GetLocalizeText(kButton));
    const int level = Level();
    // At level 2 the marks 0 and 1 are lit and the rest are off; mark 2 is then left to the blink.
    for (int i = 0; i < static_cast<int>(missionlevel.size()); ++i)
        if (engine::GameObject* mark = missionlevel[i].Get()) mark->SetActive(i < level);
    // A blink from an earlier opening is ended first, as two of them would both advance tempcnt
    // and upset the rhythm.
    StopRoutine(blink_);
    blink_ = StartRoutine(CO_Blink());
}

// With tempcnt starting at 0 the next mark stays hidden after the first wait and lights after the
// second, so it changes every half second. The level is read again each round, and at kStages
// there is no mark to flash, so the bounds test skips it.
engine::Routine SpecialMissionPop::CO_Blink() {
    for (;;) {
        co_await engine::WaitSeconds(kBlinkSeconds);
        const int level = Level();
        if (level < static_cast<int>(missionlevel.size()))
            if (engine::GameObject* mark = missionlevel[level].Get()) mark->SetActive(tempcnt % 2 == 1);
        ++tempcnt;
    }
}

void SpecialMissionPop::PlayButtonClick() {
    GameManager* gm = GameManager::Instance();
    if (!gm || Level() >= kStages) return;
    // Both flags are set before ComeBackGame, so they are already in place when the closing
    // begins.
    gm->m_specialmissionchk = true;
    gm->m_specialmissionstart = true;
    if (auto* p = GetComponent<Parent_Pop>()) p->ComeBackGame();
}

// Leaving clears the flags that PlayButtonClick sets, so an earlier choice to play does not
// linger.
void SpecialMissionPop::ExitButtonClick() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->m_specialmissionchk = false;
        gm->m_specialmissionstart = false;
    }
    MoveToBottom();
}
