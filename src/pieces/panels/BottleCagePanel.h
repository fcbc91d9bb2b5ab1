#pragma once
#include "engine/Routine.h"
#include "pieces/panels/Panel.h"
#include "stages/ColorType.h"

class Item;

// A bottle over a piece that holds it for `Defence` openings. Bursts do nothing to it (it
// answers "no hit", and its template takes none); every key that bursts sends a copy of
// itself flying into each cage of the board's bottle list, and each arrival opens one level
// and counts one for the Bottle goal. When the last cage opens, the keys left on the board
// turn plain.
class BottleCagePanel : public Panel {
public:
    // Levels not yet claimed by a launched key; the cage leaves the bottle list at 0.
    int RemoveChek = 0;
    // A key is flying to this cage.
    bool isAnim = false;

    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void MissionApply() override;
    // One key's flight into this cage.
    void BottleBrust(Item* key);
    // A key burst: a flight into every cage of the bottle list. The list is walked from its
    // end, so a cage that leaves it on its last claimable level does not make the walk skip
    // the next one.
    static void BottleBrustAll(Item* key);

private:
    engine::Routine Co_BottleBrust(ColorType color, engine::Ref<Board> from);
};
