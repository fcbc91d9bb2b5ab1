#pragma once
#include "board/Board.h"
#include "board/MatchManager.h"
#include "pieces/items/Item.h"
#include "support/BoardTestScene.h"

#include <map>

namespace testsupport {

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

struct SwapRecord {
    int host = -1;           // cell index of the piece that hosts the combination
    std::map<int, int> hits; // cell -> first frame seen bursting, frame 0 = the combine call
};

// Drags the piece on A onto the piece on B and records, with the board held still so that
// nothing but the combination bursts, which cells burst when.
inline SwapRecord SwapAndRecord(testsupport::BoardTestScene& scene, int ax, int ay, int bx, int by, int frames) {
    Item* a = scene.piece(ax, ay);
    Item* b = scene.piece(bx, by);
    Item::Swap_A = a;
    Item::Swap_B = b;
    scene.mgr().Switching(a, b);
    SwapRecord out;
    if (!scene.engine().StepUntil(
            [&] { return scene.cell(ax, ay)->m_ItemBrusting || scene.cell(bx, by)->m_ItemBrusting; }, 60))
        return out;
    out.host = a->m_Conbinetype != ItemType::None ? ax + 9 * ay : bx + 9 * by;
    for (int f = 0; f <= frames; ++f) {
        if (f > 0) scene.engine().Step();
        scene.mgr().SpecialEffect = true;
        for (int i = 0; i < 81; ++i)
            if (scene.cell(i % 9, i / 9)->m_ItemBrusting && !out.hits.count(i)) out.hits[i] = f;
    }
    return out;
}

// 0.08 s between two cells of a shot is five frames of 1/60 s (the wait ends on the first
// frame at or past it).
inline constexpr int kShotStepFrames = 5;

} // namespace testsupport
