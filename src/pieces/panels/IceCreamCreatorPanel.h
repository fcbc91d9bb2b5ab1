#pragma once
#include "engine/Routine.h"
#include "pieces/panels/Panel.h"

// An unbreakable source of ice cream: the ice-cream step grows one-layer blocks from it.
class IceCreamCreatorPanel : public Panel {
public:
    bool anim_iceCreamCreator = false;

    // Creators enabled in the scene.
    static int m_Count;

    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void CreateAnimation();
    // The pulse when it has grown ice cream: one second.
    engine::Routine iceCreamCreatorAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
