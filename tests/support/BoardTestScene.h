#pragma once
#include "board/MatchManager.h"
#include "engine/Engine.h"
#include "stages/Stage.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class Board;
class Item;

namespace testsupport {

// A readable stage for board tests. `rows` are nine strings of nine cells:
//   '.' a plain piece of a random colour   'R' 'Y' 'G' 'B' 'P' 'O' a plain piece of that colour
//   '#' a hole (Default_Empty, no piece)    '_' a floor cell without a piece
// Every other cell gets a Default_Full floor. Five colours appear (RED..PURPLE), one red
// order goal, 20 moves, spawning in every column, default gravity.
Stage MakeStage(const std::vector<std::string>& rows = {});
// Gives the stage its own drop directions (isUseGravity): `dirs` is nine strings of nine
// letters U D L R; a cell may list several by a string per cell through SetCellDirs.
void SetDirs(Stage& stage, const std::vector<std::string>& dirs);
void SetCellDirs(Stage& stage, int x, int y, std::vector<DROP_DIR> dirs);

// Nine rows with no run and no square: colour (x + 2y) mod 4 among Y G B P, so the red cells
// given as {x, y} are the only shape on the board. The top row holds one spare move
// (orange at 0, 1 and 3), so the board never needs a shuffle.
std::vector<std::string> FixedRows(const std::vector<std::pair<int, int>>& red = {});

// The real stage scene in a fresh engine, with the player record in a temporary folder.
class BoardTestScene {
public:
    explicit BoardTestScene(uint64_t seed = 1);
    ~BoardTestScene();
    BoardTestScene(const BoardTestScene&) = delete;
    BoardTestScene& operator=(const BoardTestScene&) = delete;

    engine::Engine& engine() { return *engine_; }
    MatchManager& mgr() const { return *MatchManager::Instance(); }
    Board* cell(int x, int y) const { return mgr().GetBoard(x, y); }
    Item* piece(int x, int y) const;

    // Lays out the stage (no frame runs).
    void Start(const Stage& stage, int stageNumber = 1);
    // The drag of a finger through the piece's own touch handlers: press on (x1, y1), enter
    // (x2, y2), lift. Nothing happens when (x1, y1) holds no piece.
    void Drag(int x1, int y1, int x2, int y2);
    // Frames until the board waits for a move (or the stage ends) and no swap animates;
    // false on the limit.
    bool RunUntilSettled(int maxFrames = 2000);
    bool Settled() const;
    // The saved fail count of a stage before it starts.
    void SetFailCount(int stageNumber, int failCount);

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

// Colours every plain piece so that no run or square exists: colour (x + 2y) mod 5 + 1.
void PaintNoMatch(BoardTestScene& scene);
// Taps the goal popup's close as the player would, so the stage starts once it has slid out.
void CloseGoalPopup();

} // namespace testsupport
