/*
 * Builds the JSON picture of a stage: its state and counters, then the goals, then one entry for
 * each cell of the board. Goals and fail type come from MissionManager; without one they read as
 * an empty list and FailType::None. Pieces go through ItemState and panels through PanelJson, so
 * floor, listed panels and belt share the same base keys.
 */
#include "app/MatchReport.h"

#include "board/Board.h"
#include "board/FailType.h"
#include "board/MatchDefine.h"
#include "board/MatchManager.h"
#include "pieces/items/Item.h"
#include "pieces/items/JellyMon.h"
#include "pieces/items/TimeBombItem.h"
#include "pieces/panels/ConveyerBeltPanel.h"
#include "pieces/panels/Panel.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"

namespace {
nlohmann::ordered_json PanelJson(const Panel& p) {
    return {{"type", ToString(p.m_PanelType)}, {"defence", p.Defence}, {"value", p.Value}};
}

// What a stage piece carries beyond its kind and colour; null for a piece without a state.
nlohmann::ordered_json ItemState(const Item& it) {
    // The concrete class decides, not m_ItemType; other pieces fall through to null, and their
    // cells then get no item_state key.
    if (const auto* bomb = dynamic_cast<const TimeBombItem*>(&it)) return {{"count", bomb->m_TimeBombCnt()}};
    if (const auto* mon = dynamic_cast<const JellyMon*>(&it))
        return {{"eaten", mon->m_EatCnt},
                {"full", mon->m_IsFull()},
                {"selected", JellyMon::m_BrustJellyMon.Get() == mon}};
    return nullptr;
}
} // namespace

nlohmann::ordered_json MatchReport(const MatchManager& match, int comboMax) {
    const MatchManager* m = &match;
    nlohmann::ordered_json j;
    j["state"] = ToString(m->m_MatchState);
    j["step"] = m->m_Step ? ToString(m->m_StepType) : "None";
    j["moves_left"] = m->m_CSD ? m->m_CSD->limit_Move : 0;
    j["score"] = m->GameScore;
    j["combo_max"] = comboMax;
    j["fail_type"] = ToString(MissionManager::Instance() ? MissionManager::Instance()->m_FailType : FailType::None);
    auto goals = nlohmann::ordered_json::array();
    if (MissionManager* mm = MissionManager::Instance())
        for (const MissionInfo& g : mm->List_MsInfo_PC)
            goals.push_back({{"type", ToString(g.type)}, {"kind", ToString(g.kind)}, {"count", g.count}});
    j["goals"] = goals;
    auto board = nlohmann::ordered_json::array();
    constexpr int width = MatchDefine::MaxX;
    // Walks row by row: with a width of 9, for example, i = 20 would be x 2, y 2.
    for (int i = 0; i < MatchDefine::MaxX * MatchDefine::MaxY; ++i) {
        Board* b = m->GetBoard(i % width, i / width);
        nlohmann::ordered_json cell;
        cell["x"] = i % width;
        cell["y"] = i / width;
        Item* it = b ? b->m_Item.Get() : nullptr;
        // The piece is read only where this holds. A cell without a board or piece is still
        // listed, with "None" for both item and color, so the array length does not depend on the
        // stage.
        const bool present = b && b->IsItemExist();
        cell["item"] = present ? ToString(it->m_ItemType) : "None";
        cell["color"] = present ? ToString(it->m_Color) : "None";
        if (present)
            if (auto state = ItemState(*it); !state.is_null()) cell["item_state"] = state;
        auto panels = nlohmann::ordered_json::array();
        if (b) {
            // The floor comes first, then the cell's list in its own order, then the belt;
            // references that give null are skipped.
            if (Panel* floor = b->m_DefaultPanel.Get()) panels.push_back(PanelJson(*floor));
            for (const auto& ref : b->m_ListPanel)
                if (Panel* p = ref.Get()) panels.push_back(PanelJson(*p));
            // A belt is not one of the cell's panels, but the cell's part of it shows.
            if (ConveyerBeltPanel* belt = b->GetConveyerBeltPanel()) {
                auto entry = PanelJson(*belt);
                const ConveyerBeltInfo& info = belt->m_ConveyerBeltInfo;
                entry["belt"] = {{"Type", ToString(info.Type)}, {"Dir_In", ToString(info.Dir_In)},
                                 {"Dir_Out", ToString(info.Dir_Out)}};
                panels.push_back(entry);
            }
        }
        cell["panels"] = panels;
        board.push_back(cell);
    }
    j["board"] = board;
    return j;
}
