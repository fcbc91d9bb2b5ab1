/*
 * Sets a new stage's starting values: the row spawn lines open, the column lines closed.
 */
#include "stages/Stage.h"

Stage::Stage() {
    items.fill(ItemType::Normal);
    colors.fill(ColorType::None);
    for (Line* line : {&defaultSpawnLineY, &foodSpawnLineY, &SpiralSpawnLineY, &DonutSpawnLineY,
                       &TimeBombSpawnLineY, &MysterySpawnLineY, &ChameleonSpawnLineY, &KeySpawnLineY})
        line->fill(true);
    GemvarTreeItem.fill(ItemType::Line_X);
    GemvarTreeItemColor.fill(ColorType::Rnd);
}

void Stage::CreateGravity() {
    // Expects DropDirs to be empty, as it appends 81 entries.
    for (int i = 0; i < CellCount; ++i) DropDirs.push_back({DROP_DIR::U});
}
