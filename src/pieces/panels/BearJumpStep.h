#pragma once
#include "board/steps/BaseStep.h"
#include "engine/Ref.h"

#include <functional>
#include <vector>

class Board;
class Item;

// After a move: every jelly bear climbs one cell against the flow, into its cell's supplier;
// a bear at the end of its path, and every bear once the bear goal is met, becomes a plain
// piece of its colour. Hands over to the bear spawn step when the last jump has landed.
class BearJumpStep : public BaseStep {
public:
    std::vector<engine::Ref<Item>> Bears;
    int JumpCnt = 0;
    Board* board = nullptr;
    Board* top_board = nullptr;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
    void JellyBearJump(Board* board, Board* top, std::function<void()> Complete);

private:
    // The bear's place taken by a plain piece of its colour, with the goal sound.
    static void ToPlainPiece(Board* cell);
};
