/*
 * Keeps a bomb's countdown in m_Value and mirrors it on the label. While the bomb is enabled it
 * listens to MatchManager::SwitchingApply, and each signal passes the value less one to
 * SetTimeBombCnt, which also decides whether the bomb pulses. A burst plays the effect and the
 * sound before it runs the completion callback.
 */
#include "pieces/items/TimeBombItem.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/tween/Tween.h"
#include "stages/Stage.h"

#include <string>

void TimeBombItem::Awake() {
    Item::Awake();
    if (!m_TextMesh) m_TextMesh = gameObject().GetComponentInChildren<engine::Label>(true);
}

void TimeBombItem::OnEnable() {
    LiveCountedItem::OnEnable();
    MatchManager::SwitchingApply.Add(this, &TimeBombItem::SwitchingApply);
}

void TimeBombItem::OnDisable() {
    LiveCountedItem::OnDisable();
    MatchManager::SwitchingApply.Remove(this, &TimeBombItem::SwitchingApply);
}

void TimeBombItem::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    Item::Init(board, type, color, val, copy);
    firstset = true;
    // A copy keeps the count it is given. A new bomb ignores `val` and takes the stage's first
    // count, from the board's stage or else the match manager's; with no stage it starts at 0.
    int count = val;
    if (!copy) {
        const Stage* stage = board && board->m_CSD ? board->m_CSD.get() : nullptr;
        if (!stage && MatchManager::Instance()) stage = MatchManager::Instance()->m_CSD.get();
        count = stage ? stage->TimeBomb_FirstCount : 0;
    }
    SetTimeBombCnt(count);
}

void TimeBombItem::SetTimeBombCnt(int v) {
    m_Value = v;
    if (engine::Label* text = m_TextMesh.Get()) text->SetText(std::to_string(v));
    // With a first count of 7, the settings 7 and 6 show silently and 5 is the first to pulse.
    // With a first count of 4, firstset keeps the 4 still and the pulse starts at 3.
    if (v > 5) {
        firstset = false;
        return;
    }
    if (firstset) {
        firstset = false;
        return;
    }
    // Two yoyo loops take the scale up to 1.5 and back, 0.6 seconds in all.
    engine::DOScale(transform(), 1.5f, 0.3f).SetLoops(2, engine::LoopType::Yoyo);
    SoundManager::Instance()->PlayEffect("timebomb_ticking", false, 1);
}

void TimeBombItem::SwitchingApply() { SetTimeBombCnt(m_Value - 1); }

void TimeBombItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    StartRoutine(Co_Brust(std::move(Complete)));
}

engine::Routine TimeBombItem::Co_Brust(Action Complete) {
    if (EffectManager* fx = EffectManager::Instance()) {
        const engine::Vec3 at = m_Board ? m_Board->GetBoardPos() : transform().position();
        Safely("TimeBombEffect", [fx, at, this] { fx->TimeBombEffect(at, m_Color); });
    }
    SoundManager::Instance()->PlayEffect("timebomb_destroy", false, 1);
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void TimeBombItem::MissionApply() { ReportMission(MissionType::OrderS, MissionKind::TimeBomb); }
