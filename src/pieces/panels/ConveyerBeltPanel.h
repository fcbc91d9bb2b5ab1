#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/TweenTypes.h"
#include "pieces/panels/Panel.h"
#include "stages/ConveyerBeltInfo.h"

#include <functional>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine
class Item;

// One cell of a conveyor belt: a chain of cells from a Start through Mid cells to an End,
// each joined to the next through a shared side. After every move each piece on the belt
// moves one cell on; the End's piece slides out through the open end and a copy of it
// slides in at the Start, so a belt keeps its pieces. The belt is never hit, counts for no
// goal and is not in the cell's panel list.
class ConveyerBeltPanel : public Panel {
public:
    using Action = std::function<void()>;

    static constexpr float ConveyerBeltSpeed = 1.2f;
    static constexpr engine::Ease ConveyerBeltEase = engine::Ease::InOutQuad;

    engine::Ref<engine::GameObject> m_Mask;
    engine::Ref<engine::SpriteRenderer> m_Active_1_1;
    engine::Ref<engine::SpriteRenderer> m_Active_1_2;
    engine::Ref<engine::SpriteRenderer> m_Active_2_1;
    engine::Ref<engine::GameObject> m_Particle;
    ConveyerBeltInfo m_ConveyerBeltInfo;
    // A Start's paired End cell.
    engine::Ref<Board> EndBoard;
    bool isStraight = true;

    // False when the entry's addData was no belt record; such a panel is not set up.
    bool HasInfo() const { return m_HasInfo; }
    // The cell pieces come from (Dir_In side); none for a Start or off the board.
    Board* PreviousBoard() const;

    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    void SetArrow(bool onoff);
    // Lifts the cell's piece onto the belt (into CoveyerItem).
    void ConveyerBeltInItSetting();
    // Moves this cell's part of the belt; Complete runs exactly once.
    void ConveyerBeltMove(Action Complete);
    void ConveyerBeltStop();

    // World offset of the neighbouring square on a side, and the depth a slide takes there.
    static engine::Vec3 SideOffset(ConveyerBeltDir dir);
    static float SideDepth(ConveyerBeltDir dir);

private:
    void ConveyerBeltMove_Start(Action Complete);
    void ConveyerBeltMove_Mid(Action Complete);
    void ConveyerBeltMove_End(Action Complete);
    void LookSetting();
    void Slide(Item* piece, engine::Vec3 to, Action onArrive);
    bool m_HasInfo = false;
};
