#pragma once
#include "engine/Engine.h"
#include "pvp/PVP_Manager.h"

// The versus manager while a versus battle is played on the board, else none. The manager
// is made on first use, so the campaign only looks for it and never creates one.
inline Gemvar::Net::PVP_Manager* PlayingPVPManager() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    auto* pvp = engine::Engine::Current().scene().FindObjectOfType<Gemvar::Net::PVP_Manager>(true);
    return pvp && pvp->isPlayingPVP ? pvp : nullptr;
}
