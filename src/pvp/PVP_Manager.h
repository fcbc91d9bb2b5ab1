#pragma once
#include "board/Singleton.h"
#include "pvp/PVPType.h"

#include <string>
#include <vector>

class Board;

namespace Gemvar::Net {

// The manager of a versus match; one for the whole run, reached through Instance() (found
// in the scene or made, surviving scene loads). The board reports to it only while
// isPlayingPVP holds. Until the match flow exists the reports are kept in `calls`.
class PVP_Manager : public Singleton<PVP_Manager> {
public:
    // The manager in the scene once one was made; reading it never makes one.
    static PVP_Manager* Live;

    bool isPlayingPVP = false;
    PVPType PlayingType = PVPType::NotDefined;
    bool isMyTurn = false;

    void SendTurnOver(bool forceOver);
    void SendItemBurst(Board* board, int score);
    void SendItemMaked(Board* board);
    void SendComboEnd(int combo, bool isLastCombo);

    // A debug line ("Normal Combo", "End Combo"); the values are not formatted in.
    template <class... Args>
    void LOG(const std::string& format, const Args&...) {
        calls.push_back({"LOG", nullptr, 0, false});
        lastLog = format;
    }

    struct Call {
        const char* op;
        const Board* board; // identity only; never read through
        int value;          // score or combo
        bool flag;          // force or last-combo flag
    };
    std::vector<Call> calls;
    std::string lastLog;
    void ClearRecord() {
        calls.clear();
        lastLog.clear();
    }
    int Count(const char* op) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Gemvar::Net
