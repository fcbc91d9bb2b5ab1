#pragma once
#include "board/MatchManager.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "pvp/PVP_Manager.h"

#include <cstddef>

// The versus manager while a versus battle is played on the board, else none. The manager
// is made on first use, so the campaign only looks for it and never creates one. The look
// walks the whole scene and the board asks for every matched cell, so what it found is kept
// while the board manager and the scene's object count stay the same (a new versus manager
// comes with a new object, a new scene with a new board manager); whether a battle is on
// is read fresh every time.
inline Gemvar::Net::PVP_Manager* PlayingPVPManager() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    static engine::Ref<MatchManager> s_Board;
    static size_t s_Objects = 0;
    static engine::Ref<Gemvar::Net::PVP_Manager> s_Found;
    engine::Scene& scene = engine::Engine::Current().scene();
    const size_t objects = scene.objectCount();
    MatchManager* board = MatchManager::Instance;
    if (!board || s_Board.Get() != board || s_Objects != objects) {
        s_Found = scene.FindObjectOfType<Gemvar::Net::PVP_Manager>(true);
        s_Board = board;
        s_Objects = objects;
    }
    auto* pvp = s_Found.Get();
    return pvp && pvp->isPlayingPVP ? pvp : nullptr;
}
