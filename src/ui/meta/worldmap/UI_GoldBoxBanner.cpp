#include "ui/meta/worldmap/UI_GoldBoxBanner.h"

#include "engine/GameObject.h"
#include "engine/Saturating.h"
#include "engine/Time.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "ui/meta/PlainWidgets.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

#include <algorithm>

namespace {
void Show(const engine::Ref<engine::GameObject>& r, bool on) {
    if (engine::GameObject* go = r.Get()) go->SetActive(on);
}
} // namespace

UI_GoldBoxBanner* UI_GoldBoxBanner::Attach(engine::Transform& parent) {
    WorldMapSprites::Register();
    engine::GameObject* root = engine::GameObject::Create("UI_GoldBoxBanner", &parent);
    auto* self = root->AddComponent<UI_GoldBoxBanner>();
    auto make = [root](const char* name, const char* sprite, float scale) {
        return engine::Ref<engine::GameObject>(
            &PlainWidgets::MakeSprite(root->transform(), name, sprite, {0, 0}, {44 * scale, 38 * scale}, 60)->gameObject());
    };
    self->ClosedGoldBox = make("ClosedGoldBox", WorldMapSprites::GoldBoxClosed, 2);
    self->OpendGoldBox = make("OpendGoldBox", WorldMapSprites::GoldBoxOpen, 2);
    self->GoldBox = make("GoldBox", WorldMapSprites::Highlight, 2.5f);
    self->CharacterSequence = make("CharacterSequence", WorldMapSprites::StarIcon, 2);
    for (const auto* r : {&self->OpendGoldBox, &self->GoldBox, &self->CharacterSequence}) Show(*r, false);
    root->SetActive(false);
    return self;
}

bool UI_GoldBoxBanner::GoldBoxPredicate(const GoldBoxStage& row) {
    const StageItemManager* list = StageItemManager::Instance();
    if (!list) return false;
    const int now = list->TotalnowStage;
    return row.stage > now && row.stage <= now + 5 && list->TotalMaxStage() >= row.stage - 1 &&
           list->GetStageClearState(row.stage - 1) != ScrollStageItemData::StageClearState::Completed &&
           row.stage == now + 1;
}

void UI_GoldBoxBanner::CheckGoldBoxReward(bool isClear, Checked onChecked, Ended onAnimationEnded) {
    std::vector<GoldBoxStage>& rows = TableDataManager::Instance()->m_GoldBoxStage;
    const auto it = std::find_if(rows.begin(), rows.end(), GoldBoxPredicate);
    if (it == rows.end()) return;
    const GoldBoxStage row = *it;
    Show(ClosedGoldBox, true);
    Show(OpendGoldBox, false);
    gameObject().SetActive(true);
    GameManager* gm = GameManager::Instance();
    if (!isClear || !gm) {
        if (onChecked) onChecked(false, 0);
        return;
    }
    GameData& data = gm->m_GameData;
    const bool isGold = row.gold >= 0;
    if (isGold) {
        data.MyGold = engine::AddToCounter(data.MyGold, row.gold);
        SecurityPlayerPrefs::SetInt("MyGold", data.MyGold);
        StartRoutine(GoldGetAnimation(row.gold, std::move(onAnimationEnded)));
    } else {
        data.isPVPCharacterUpdated = true;
        SecurityPlayerPrefs::SetBool("isPVPCharacterUpdated", true);
        data.SetHasCharacter(-row.gold, true);
        StartRoutine(CharacterGetAnimation(row.gold, std::move(onAnimationEnded)));
    }
    if (onChecked) onChecked(isGold, row.gold);
    // Paid once per run: the table is read again at the next start.
    std::erase_if(rows, [&row](const GoldBoxStage& r) { return r.index == row.index && r.stage == row.stage; });
}

void UI_GoldBoxBanner::Opened() {
    Show(ClosedGoldBox, false);
    Show(OpendGoldBox, true);
}

engine::Routine UI_GoldBoxBanner::GoldGetAnimation(int gold, Ended done) {
    isContinue = false;
    Show(GoldBox, true);
    auto skippedOrOver = [this, t = 0.0f]() mutable {
        t += engine::Time::deltaTime;
        return isContinue || t >= SequenceSeconds;
    };
    co_await engine::WaitUntil(skippedOrOver);
    Show(GoldBox, false);
    isContinue = true;
    Opened();
    if (done) done(gold);
}

engine::Routine UI_GoldBoxBanner::CharacterGetAnimation(int gold, Ended done) {
    isContinue = false;
    Show(CharacterSequence, true);
    auto skippedOrOver = [this, t = 0.0f]() mutable {
        t += engine::Time::deltaTime;
        if (t >= SequenceSeconds) isContinue = true;
        return isContinue;
    };
    co_await engine::WaitUntil(skippedOrOver);
    Show(CharacterSequence, false);
    Opened();
    if (done) done(gold);
}

void UI_GoldBoxBanner::OnClickSkip() {
    isContinue = true;
    Show(GoldBox, false);
    Show(CharacterSequence, false);
}
