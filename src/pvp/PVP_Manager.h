#pragma once
#include "board/Singleton.h"
#include "pvp/PVPType.h"

#include <string>

class Board;

namespace Gemvar::Net {

// The manager of a versus match; one for the whole run, reached through Instance() (found
// in the scene or made, surviving scene loads; Live() reads it without making one). The board reports to it only while
// isPlayingPVP holds. Until the match flow exists the reports only go to the call sink
// (board/CallSink.h).
class PVP_Manager : public Singleton<PVP_Manager> {
public:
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
        Report("LOG", nullptr, 0, false, &format);
    }

protected:
    void OnCreate() override;

private:
    // Each report goes to the call sink (tests): the cell as identity, score or combo in `a`,
    // the force or last-combo flag in `b`, a debug line in `text`.
    static void Report(const char* op, const Board* board, int value, bool flag,
                       const std::string* line = nullptr);
};

} // namespace Gemvar::Net
