/*
 * Turns the burst of this piece into a cross ability, or into a stronger one when it is combined
 * with a partner. Both entry points call the base first and then start a routine that fires the
 * ability and reports completion. The partner type picks the ability, while MissionApply reads the
 * stored partner to credit further goals.
 */
#include "pieces/items/LineCItem.h"

#include "pieces/abilities/AbilityManager.h"

void LineCItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    StartRoutine(Co_Brust(std::move(Complete)));
}

engine::Routine LineCItem::Co_Brust(Action Complete) {
    Safely("LineCItem burst", [this] {
        if (AbilityManager* am = abilities()) am->Ability_Cross(board(), m_Color);
    });
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

bool LineCItem::CheckCombine(ItemType combinetype) {
    // The partner must be one of these four, and the ability manager must also have that
    // combination built.
    switch (combinetype) {
    case ItemType::Butterfly:
    case ItemType::Line_X:
    case ItemType::Line_Y:
    case ItemType::Line_C: return AbilityManager::CombinationBuilt(m_ItemType, combinetype);
    default: return false;
    }
}

void LineCItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    StartRoutine(Co_CombineBrust(combinetype, std::move(Complete)));
}

engine::Routine LineCItem::Co_CombineBrust(ItemType combinetype, Action Complete) {
    if (combinetype == ItemType::Butterfly)
        Safely("LineCItem butterfly combination", [this] {
            if (AbilityManager* am = abilities()) am->Ability_CrossButterfly();
        });
    // The three line kinds share one ability, so the partner's direction makes no difference. This
    // path passes through a zero-second wait before completing; the butterfly path does not.
    if (combinetype == ItemType::Line_X || combinetype == ItemType::Line_Y || combinetype == ItemType::Line_C) {
        Safely("LineCItem combination", [this] {
            if (AbilityManager* am = abilities()) am->Ability_CrossLine();
        });
        co_await engine::WaitSeconds(0);
    }
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void LineCItem::MissionApply() {
    ReportMission(MissionType::OrderS, MissionKind::Cross);
    // A combined burst counts twice: with Line_X it reports Cross and then Cross_Line.
    if (m_Conbinetype == ItemType::Line_X || m_Conbinetype == ItemType::Line_Y)
        ReportMission(MissionType::OrderS, MissionKind::Cross_Line);
    else if (m_Conbinetype == ItemType::Line_C)
        ReportMission(MissionType::OrderS, MissionKind::Cross_Cross);
}
