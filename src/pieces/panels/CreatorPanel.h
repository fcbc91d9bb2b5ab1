#pragma once
#include "engine/Ref.h"
#include "pieces/panels/Panel.h"

// A spawner over a cell that makes stage pieces (food, spirals, time bombs, keys); the cell
// flag it set decides which. It takes no hit; its handle spins when it has spawned.
class CreatorPanel : public Panel {
public:
    engine::Ref<engine::SpriteRenderer> sr_handle;

    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void AddAction() override;
};
