#pragma once
#include "board/Board.h"
#include "board/MatchManager.h"
#include "support/BoardTestScene.h"

namespace paneltest {

// No cell bursts, hits a panel or receives a piece.
inline bool BoardIdle(const testsupport::BoardTestScene& scene) {
    for (const auto& ref : scene.mgr().m_ListBoard)
        if (const Board* b = ref.Get(); b && (b->m_ItemBrusting || b->m_PanelBrusting_Ctn > 0 || b->m_DropAnim))
            return false;
    return true;
}

// Frames (one at least) until the hits started outside a turn have all ended and the board
// waits for a move again.
inline bool RunUntilIdle(testsupport::BoardTestScene& scene, int maxFrames = 2000) {
    scene.engine().Step();
    return scene.engine().StepUntil([&scene] { return BoardIdle(scene) && scene.Settled(); }, maxFrames);
}

} // namespace paneltest
