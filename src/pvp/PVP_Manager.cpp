#include "pvp/PVP_Manager.h"

#include <cstring>

namespace Gemvar::Net {

PVP_Manager* PVP_Manager::Live = nullptr;

void PVP_Manager::Awake() {
    Live = this;
    gameObject().DontDestroyOnLoad();
}

void PVP_Manager::OnDestroy() {
    if (Live == this) Live = nullptr;
}

void PVP_Manager::SendTurnOver(bool forceOver) { calls.push_back({"SendTurnOver", nullptr, 0, forceOver}); }

void PVP_Manager::SendItemBurst(Board* board, int score) { calls.push_back({"SendItemBurst", board, score, false}); }

void PVP_Manager::SendItemMaked(Board* board) { calls.push_back({"SendItemMaked", board, 0, false}); }

void PVP_Manager::SendComboEnd(int combo, bool isLastCombo) {
    calls.push_back({"SendComboEnd", nullptr, combo, isLastCombo});
}

int PVP_Manager::Count(const char* op) const {
    int n = 0;
    for (const auto& c : calls)
        if (std::strcmp(c.op, op) == 0) ++n;
    return n;
}

} // namespace Gemvar::Net
