#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "pieces/panels/Panel.h"
#include "stages/ColorType.h"

#include <string>
#include <vector>

namespace engine {
class SpriteAnimation;
}

// A coloured ring on an empty cell. The matching step's ring check finds a plain piece of
// the ring's colour on one of the cell's supplying neighbours and calls Brust: the ring
// pulls the piece in, turns it into a line piece of its colour and goes away. Cell bursts
// never reach it (its template takes no hits).
class RingPanel : public Panel {
public:
    ColorType m_Color = ColorType::None;
    std::vector<std::string> List_IdleAnimSprite_1;
    std::vector<std::string> List_IdleAnimSprite_2;
    std::vector<std::string> List_IdleAnimSprite_3;
    std::vector<std::string> List_IdleAnimSprite_4;
    std::vector<std::string> List_IdleAnimSprite_5;
    std::vector<std::string> List_IdleAnimSprite_6;
    engine::Ref<engine::SpriteAnimation> SpriteAnim;
    // Idle frames by colour (entry c - 1), taken from the first ring made.
    static std::vector<std::vector<std::string>> List_IdleFrameInfo;

    // The stage entry's defence is the ring's colour: 1 (RED) to 6 (ORANGE), or 7 for one of
    // the stage's appearing colours.
    static bool IsColorCode(int def) { return def >= 1 && def <= 7; }

    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    // `arroundRoot` is the supplying cell whose piece the ring takes. Answers at once.
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void SetColorSprite(int def);
    void Animation_Idle();

protected:
    void Awake() override;

private:
    engine::Routine Co_ItemCombine(engine::Ref<Board> arroundRoot);
};
