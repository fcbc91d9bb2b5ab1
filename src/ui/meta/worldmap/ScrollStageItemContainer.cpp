/*
 * Assembles one row of the map's list and switches its parts as the row is put to use. Build
 * creates the background, scenery, cells, coming-soon board, fog and decorations once; the setters
 * then change pictures, visibility and places without making new objects. Cells are reached
 * through Children, which gathers them on first use and keeps the order in which Build made them.
 */
#include "ui/meta/worldmap/ScrollStageItemContainer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "ui/meta/PlainWidgets.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/Cloud.h"
#include "ui/meta/worldmap/MapDecorations.h"
#include "ui/meta/worldmap/ScrollStageItem.h"
#include "ui/meta/worldmap/WorldMapLayout.h"
#include "ui/meta/worldmap/WorldMapScenery.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

#include <string>

namespace {
} // namespace

// The board and the fog start hidden. Their depths put them over the cells: cell pictures go up to
// 21, the board and its text use 30 and 31, and the fog's clouds start at 40.
void ScrollStageItemContainer::Build(engine::GameObject& row) {
    WorldMapSprites::Register();
    auto* self = row.AddComponent<ScrollStageItemContainer>();
    self->BackGround = engine::Ref<engine::UISprite>(PlainWidgets::MakeSprite(row.transform(), "BackGround", "stage_backboard_1", {0, 0},
                                                            {WorldMapLayout::RowWidth, WorldMapLayout::ItemSize}, 0));
    self->Scenery = engine::Ref<WorldMapScenery>(WorldMapScenery::Build(row.transform()));
    self->Scenery->Show(1);
    for (int j = 0; j < WorldMapLayout::StageButtonCount; ++j) {
        engine::GameObject* cell = engine::GameObject::Create("Stage", &row.transform());
        // Places for position 0 are provisional; PlaceCells sets them again for the row's real
        // position.
        const engine::Vec2 at = WorldMapLayout::CellPlace(0, j);
        cell->transform().SetLocalPosition({at.x, at.y, 0});
        ScrollStageItem::Build(*cell);
    }
    engine::UISprite* board = PlainWidgets::MakeSprite(row.transform(), "PrepareBoard", WorldMapSprites::ComingSoon, {0, 10}, {260, 120}, 30);
    engine::GameObject* text = engine::GameObject::Create("Text", &board->transform());
    text->transform().SetLocalPosition({0, 18, 0});
    auto* label = text->AddComponent<engine::Label>("COMING SOON");
    label->fontSize = 28;
    label->sortingOrder = 31;
    label->outlineWidth = 2;
    label->outlineColor = engine::Color::FromBytes(90, 50, 20);
    self->PrepareBoard = engine::Ref<engine::GameObject>(&board->gameObject());
    board->gameObject().SetActive(false);
    engine::GameObject* fog = engine::GameObject::Create("Fog", &row.transform());
    const float xs[5] = {-200, -90, 20, 130, 230};
    // Even clouds sit at -25 and odd ones at 30, which gives a zigzag band. Each has its own
    // depth, 40 to 44, so the overlap order is fixed.
    for (int i = 0; i < 5; ++i)
        PlainWidgets::MakeSprite(fog->transform(), "Cloud", WorldMapSprites::Cloud, {xs[i], (i % 2) ? 30.0f : -25.0f}, {200, 100}, 40 + i);
    // A group of clouds drifts slowly across the fog.
    engine::GameObject* drift = engine::GameObject::Create("CloudGroup", &fog->transform());
    drift->transform().SetLocalPosition({-250, -270, 0});
    Cloud::Build(*drift);
    self->Fog = engine::Ref<engine::GameObject>(fog);
    fog->SetActive(false);
    MapDecorations::Build(row);
}

// Searches inactive objects too, so a hidden cell keeps its index. The result is cached for good:
// cells added or destroyed after the first call would not be reflected in the list.
const std::vector<ScrollStageItem*>& ScrollStageItemContainer::Children() {
    if (!gathered_) {
        gameObject().GetComponentsInChildren<ScrollStageItem>(children_, true);
        gathered_ = true;
    }
    return children_;
}

// An index outside the row is logged and gives null, so callers have to check the result.
ScrollStageItem* ScrollStageItemContainer::Item(int index) {
    const auto& cells = Children();
    if (index < 0 || index >= static_cast<int>(cells.size())) {
        engine::LogError("[ScrollStageItemContainer] index is Out of Range");
        return nullptr;
    }
    return cells[static_cast<size_t>(index)];
}

// The number picks both the sprite, where 3 gives "stage_backboard_3", and the scenery, which
// keeps the two in step.
void ScrollStageItemContainer::SetBackGround(int n) {
    if (engine::UISprite* bg = BackGround.Get()) bg->SetSprite("stage_backboard_" + std::to_string(n));
    if (WorldMapScenery* scenery = Scenery.Get()) scenery->Show(n);
}

void ScrollStageItemContainer::SetPrepareBoard(bool on) {
    const StageItemManager* list = StageItemManager::Instance();
    // The row whose object name equals _Maxdiablegameobj never shows the board, even when asked
    // to. The row therefore needs its name before this call.
    if (on && list && gameObject().name() == list->_Maxdiablegameobj) on = false;
    if (engine::GameObject* board = PrepareBoard.Get()) board->SetActive(on);
}

void ScrollStageItemContainer::SetFog(bool on) {
    if (engine::GameObject* fog = Fog.Get())
        if (fog->activeSelf() != on) fog->SetActive(on);
}

// The cell's index in Children is its column number for CellPlace, so the gathered order decides
// which cell goes where.
void ScrollStageItemContainer::PlaceCells(int position) {
    const auto& cells = Children();
    for (size_t j = 0; j < cells.size(); ++j) {
        const engine::Vec2 at = WorldMapLayout::CellPlace(position, static_cast<int>(j));
        cells[j]->transform().SetLocalPosition({at.x, at.y, 0});
    }
}
