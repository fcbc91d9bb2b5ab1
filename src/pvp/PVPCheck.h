#pragma once
#include "pvp/PVP_Manager.h"


// The versus manager while a versus battle is played on the board, else none. The manager
// is made on first use, so the campaign only reads the live one and never creates one.
inline Gemvar::Net::PVP_Manager* PlayingPVPManager() {
    auto* pvp = Gemvar::Net::PVP_Manager::Live();
    return pvp && pvp->isPlayingPVP ? pvp : nullptr;
}
