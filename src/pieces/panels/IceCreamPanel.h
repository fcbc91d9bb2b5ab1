#pragma once
#include "engine/Ref.h"
#include "pieces/panels/Panel.h"

#include <string>
#include <vector>

namespace engine {
class SpriteAnimation;
}

// An ice-cream block in place of a piece: one to three layers, a hit takes one, and the ice
// cream step lets blocks grow into a neighbouring plain piece after quiet moves. Every layer
// counts for the ice-cream goal.
class IceCreamPanel : public Panel {
public:
    std::vector<std::string> List_IdleAnimSprite_1;
    std::vector<std::string> List_IdleAnimSprite_2;
    std::vector<std::string> List_IdleAnimSprite_3;
    engine::Ref<engine::SpriteAnimation> SpriteAnim;

    // Blocks enabled in the scene.
    static int m_Count;
    // A layer was hit since the ice-cream step last looked.
    static bool m_IceCreamBrust;
    // The idle frames by layers (entry k - 1 for k), taken from the first block made.
    static std::vector<std::vector<std::string>> List_IdleFrameInfo;

    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void MissionApply() override;
    void Animation_Idle();
    void Animation_Stop();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
