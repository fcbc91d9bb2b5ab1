/*
 * Fires the LineY ability for a plain burst and a joint ability for a combined one, each from a
 * routine that ends by calling the completion callback. CheckCombine decides which partners are
 * accepted, and MissionApply credits the goals from the partner stored on the piece.
 */
#include "pieces/items/LineYItem.h"

#include "pieces/abilities/AbilityManager.h"

void LineYItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    StartRoutine(Co_Brust(std::move(Complete)));
}

// The cell goes on at once; the shots run on by themselves.
engine::Routine LineYItem::Co_Brust(Action Complete) {
    Safely("LineYItem burst", [this] {
        if (AbilityManager* am = abilities()) am->Ability_LineY(board(), m_Color);
    });
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

bool LineYItem::CheckCombine(ItemType combinetype) {
    // Line_C is refused here although the cross piece accepts Line_Y, so that pair is combined
    // from the cross's side.
    return AbilityManager::CombinationBuilt(m_ItemType, combinetype) &&
           (combinetype == ItemType::Butterfly || combinetype == ItemType::Line_X || combinetype == ItemType::Line_Y);
}

void LineYItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    StartRoutine(Co_CombineBrust(combinetype, std::move(Complete)));
}

engine::Routine LineYItem::Co_CombineBrust(ItemType combinetype, Action Complete) {
    if (combinetype == ItemType::Butterfly)
        Safely("LineYItem butterfly combination", [this] {
            if (AbilityManager* am = abilities()) am->Ability_LineYButterfly();
        });
    // Either line partner gives the same ability, followed by a zero-second wait before
    // completion.
    if (combinetype == ItemType::Line_X || combinetype == ItemType::Line_Y) {
        Safely("LineYItem combination", [this] {
            if (AbilityManager* am = abilities()) am->Ability_LineLine();
        });
        co_await engine::WaitSeconds(0);
    }
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void LineYItem::MissionApply() {
    ReportMission(MissionType::OrderS, MissionKind::Line);
    // Two joined lines report both Line and Line_Line; a butterfly partner adds nothing to the
    // plain Line report.
    if (m_Conbinetype == ItemType::Line_X || m_Conbinetype == ItemType::Line_Y)
        ReportMission(MissionType::OrderS, MissionKind::Line_Line);
}
