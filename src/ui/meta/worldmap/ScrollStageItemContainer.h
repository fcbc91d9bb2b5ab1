#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class UISprite;
} // namespace engine
class ScrollStageItem;
class WorldMapScenery;

// One row object of the world map's list: its backboard (ground and road), its cells, the
// coming-soon board past the last stages and the fog that hides the row below the newest
// stage.
class ScrollStageItemContainer : public engine::Component {
public:
    engine::Ref<engine::UISprite> BackGround;
    engine::Ref<engine::GameObject> PrepareBoard;
    engine::Ref<engine::GameObject> Fog;
    engine::Ref<WorldMapScenery> Scenery; // the moving scenery of the backboard

    // The row template: backboard, four cells, coming-soon board and fog on an object.
    static void Build(engine::GameObject& row);

    // The row's cells in hierarchy order, gathered on first use.
    const std::vector<ScrollStageItem*>& Children();
    // The cell at index, or none (with a log line) outside the row.
    ScrollStageItem* Item(int index);
    // Backboard "stage_backboard_{n}", with its scenery.
    void SetBackGround(int n);
    // The coming-soon board; never on the row the list names as past the last stages' blank.
    void SetPrepareBoard(bool on);
    // Fog over a row that shows no cells.
    void SetFog(bool on);
    // Lays the cells out for a row position (rows wind left and right in turn).
    void PlaceCells(int position);

private:
    std::vector<ScrollStageItem*> children_;
    bool gathered_ = false;
};
