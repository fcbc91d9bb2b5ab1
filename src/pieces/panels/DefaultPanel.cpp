#include "pieces/panels/DefaultPanel.h"

#include "board/Board.h"
#include "board/MatchDefine.h"

void DefaultPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    SetSprite(def);
}

void DefaultPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    if (Complete) Complete(false, this);
}

// The floor alternates its two tiles like a checkerboard, whatever number it is given.
void DefaultPanel::SetSprite(int def) {
    Board* b = m_Board.Get();
    if (!b || List_Sprite.empty()) return;
    const size_t index = static_cast<size_t>((b->X() + MatchDefine::MaxX * b->Y()) & 1);
    if (index < List_Sprite.size()) ShowSprite(List_Sprite[index]);
}
