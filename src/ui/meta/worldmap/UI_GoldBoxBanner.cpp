/*
 * Finds the gold box row that belongs to the current stage, pays its prize and plays the opening.
 * CheckGoldBoxReward picks the row with GoldBoxPredicate, stores the prize before any animation
 * starts, and hands the end callback to one of two routines. Those routines wait on isContinue,
 * which the sequence's callback or OnClickSkip sets, then swap the closed picture for the open one
 * and tell the owner.
 */
#include "ui/meta/worldmap/UI_GoldBoxBanner.h"

#include "effects/SimpleAnimationSequence.h"
#include "engine/GameObject.h"
#include "engine/Saturating.h"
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

// A glow under the box, then the prize's picture over it while the glow fades out:
// 0.7 s of pairs and the sequence's own 0.5 s before it hides.
engine::Ref<SimpleAnimationSequence> MakeSequence(engine::Transform& root, const char* name, const char* prize) {
    engine::GameObject* go = engine::GameObject::Create(name, &root);
    auto* seq = go->AddComponent<SimpleAnimationSequence>();
    auto part = [go](const char* partName, const char* sprite, engine::Vec2 at, float scale, int order) {
        return engine::Ref<engine::GameObject>(
            &PlainWidgets::MakeSprite(go->transform(), partName, sprite, at, {44 * scale, 38 * scale}, order)->gameObject());
    };
    // Sizes are multiples of 44 x 38: the glow at 2.5 is 110 x 95 and the prize at 1.2 is 52.8 x
    // 45.6. The higher order puts the prize over the glow.
    const engine::Ref<engine::GameObject> glow = part("Glow", WorldMapSprites::Highlight, {0, 0}, 2.5f, 60);
    const engine::Ref<engine::GameObject> prizeShown = part("Prize", prize, {0, 30}, 1.2f, 62);
    seq->Animations = {{0, true, glow}, {0.35f, true, prizeShown}, {0.35f, false, glow}};
    go->SetActive(false);
    return engine::Ref<SimpleAnimationSequence>(seq);
}

void Hide(const engine::Ref<SimpleAnimationSequence>& seq) {
    if (SimpleAnimationSequence* s = seq.Get()) s->Deactive();
}
} // namespace

UI_GoldBoxBanner* UI_GoldBoxBanner::Attach(engine::Transform& parent) {
    WorldMapSprites::Register();
    engine::GameObject* root = engine::GameObject::Create("UI_GoldBoxBanner", &parent);
    auto* self = root->AddComponent<UI_GoldBoxBanner>();
    // Both box pictures come out at 88 x 76 in the same spot, so showing one and hiding the other
    // looks like the box opening in place.
    auto make = [root](const char* name, const char* sprite, float scale) {
        return engine::Ref<engine::GameObject>(
            &PlainWidgets::MakeSprite(root->transform(), name, sprite, {0, 0}, {44 * scale, 38 * scale}, 60)->gameObject());
    };
    self->ClosedGoldBox = make("ClosedGoldBox", WorldMapSprites::GoldBoxClosed, 2);
    self->OpendGoldBox = make("OpendGoldBox", WorldMapSprites::GoldBoxOpen, 2);
    self->GoldBox = MakeSequence(root->transform(), "GoldBox", WorldMapSprites::GoldIcon);
    self->CharacterSequence = MakeSequence(root->transform(), "CharacterSequence", WorldMapSprites::StarIcon);
    Show(self->OpendGoldBox, false);
    root->SetActive(false);
    return self;
}

// The last test narrows the range of five to a single stage. With TotalnowStage 7, a row for stage
// 8 passes if TotalMaxStage is at least 7 and stage 7 is not Completed; a row for stage 9 passes
// the range but fails the equality. Since a Completed stage is refused, the check must run before
// the list marks the stage as cleared.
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
    // A copy, because the row is compared with the table's rows while they are being erased; a
    // reference into the vector would change under the comparison.
    const GoldBoxStage row = *it;
    Show(ClosedGoldBox, true);
    Show(OpendGoldBox, false);
    gameObject().SetActive(true);
    GameManager* gm = GameManager::Instance();
    // Without a clear the row stays in the table, so a later clear in the same run can still pay
    // it. A missing GameManager takes the same path, as there is nowhere to pay the prize.
    if (!isClear || !gm) {
        if (onChecked) onChecked(false, 0);
        return;
    }
    GameData& data = gm->m_GameData;
    // Zero counts as gold. A row with gold -3 gives character 3, and both callbacks receive the
    // raw -3, so the owner must negate it to get the character.
    const bool isGold = row.gold >= 0;
    if (isGold) {
        // The prize is booked before the routine starts, so skipping the animation or leaving the
        // screen midway cannot lose it.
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
    // Cleared at the start, so a skip pressed during an earlier opening does not cut this one
    // short.
    isContinue = false;
    const auto ended = [this] { isContinue = true; };
    if (SimpleAnimationSequence* seq = GoldBox.Get()) {
        const engine::RoutineHandle run = StartRoutine(seq->RunAnimation(ended));
        // A skip opens the box at once; the rest of the hidden sequence plays out unseen.
        const auto overOrSkipped = [this, run] { return !run.running() || isContinue; };
        co_await engine::WaitUntil(overOrSkipped);
    } else {
        // With no sequence nothing else would set the flag, and the wait below would hold until a
        // skip.
        isContinue = true;
    }
    const auto goOn = [this] { return isContinue; };
    // The end of the run alone does not open the box: the flag must be set too, by the sequence's
    // callback or by a skip.
    co_await engine::WaitUntil(goOn);
    Opened();
    if (done) done(gold);
}

// Works like GoldGetAnimation but waits on the flag alone, without watching the sequence's
// routine.
engine::Routine UI_GoldBoxBanner::CharacterGetAnimation(int gold, Ended done) {
    isContinue = false;
    const auto ended = [this] { isContinue = true; };
    if (SimpleAnimationSequence* seq = CharacterSequence.Get()) StartRoutine(seq->RunAnimation(ended));
    else isContinue = true;
    const auto goOn = [this] { return isContinue; };
    co_await engine::WaitUntil(goOn);
    Opened();
    if (done) done(gold);
}

// Only raises the flag and hides the pictures; the waiting routine opens the box and calls the
// owner when it next checks the flag. Both sequences are hidden, so it need not know which one is
// playing.
void UI_GoldBoxBanner::OnClickSkip() {
    isContinue = true;
    Hide(GoldBox);
    Hide(CharacterSequence);
}
