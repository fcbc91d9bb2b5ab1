/*
 * Turns the four match reports into ManagerCall records, all built by Report and passed to
 * NoteCall; no match state is read or changed here.
 */
#include "pvp/PVP_Manager.h"

#include "board/CallSink.h"

namespace Gemvar::Net {

void PVP_Manager::OnCreate() {
    gameObject().DontDestroyOnLoad();
}

// The board is kept only as a pointer and not read; line is null except for LOG, whose text is
// copied.
void PVP_Manager::Report(const char* op, const Board* board, int value, bool flag, const std::string* line) {
    NoteCall([&] {
        ManagerCall call = MakeCall("PVP_Manager", op, value, flag ? 1 : 0);
        call.target = board;
        if (line) call.text = *line;
        return call;
    });
}

void PVP_Manager::SendTurnOver(bool forceOver) { Report("SendTurnOver", nullptr, 0, forceOver); }

void PVP_Manager::SendItemBurst(Board* board, int score) { Report("SendItemBurst", board, score, false); }

void PVP_Manager::SendItemMaked(Board* board) { Report("SendItemMaked", board, 0, false); }

void PVP_Manager::SendComboEnd(int combo, bool isLastCombo) { Report("SendComboEnd", nullptr, combo, isLastCombo); }

} // namespace Gemvar::Net
