#pragma once
#include "board/Board.h"
#include "board/MatchManager.h"
#include "pieces/items/Item.h"
#include "support/BoardTestScene.h"

#include <map>

namespace specialtest {

// A settled board without matches, frozen so that no drop or match follows the bursts: what
// bursts in a test is what the effect under test hit.
inline void StartFrozen(testsupport::BoardTestScene& scene, const Stage& stage = testsupport::MakeStage()) {
    scene.Start(stage);
    scene.RunUntilSettled();
    testsupport::PaintNoMatch(scene);
    scene.mgr().SpecialEffect = true;
}

inline Item* Put(testsupport::BoardTestScene& scene, int x, int y, ItemType type, ColorType color) {
    return scene.cell(x, y)->GenItem(type, color, 0, false, false, false);
}

// Steps `frames` frames of 1/60 s and gives, per cell index, the first frame on which the
// cell was seen bursting (frame 0: before the first step).
inline std::map<int, int> RecordHits(testsupport::BoardTestScene& scene, int frames) {
    std::map<int, int> hits;
    auto look = [&](int frame) {
        for (int i = 0; i < 81; ++i)
            if (scene.cell(i % 9, i / 9)->m_ItemBrusting && !hits.count(i)) hits[i] = frame;
    };
    look(0);
    for (int f = 1; f <= frames; ++f) {
        scene.engine().Step();
        look(f);
    }
    return hits;
}

// 0.08 s between two cells of a shot is five frames of 1/60 s (the wait ends on the first
// frame at or past it).
inline constexpr int kShotStepFrames = 5;

} // namespace specialtest
