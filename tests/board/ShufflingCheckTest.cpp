// The possible-move test reads the whole board as masks; it must answer exactly as asking
// every cell for its swaps does, on boards with holes, empty cells, special pieces, pieces
// bursting or falling, and pieces or panels that refuse to match or to move.
#include "board/Board.h"
#include "board/MatchDefine.h"
#include "board/MatchManager.h"
#include "pieces/items/Item.h"
#include "pieces/items/ItemManager.h"
#include "pieces/panels/Panel.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;

// The test as it was first written: every cell asked for its swaps in turn.
bool CellByCellShufflingCheck(MatchManager& m) {
    for (auto& ref : m.m_ListBoard)
        if (Board* b = ref.Get(); b && !m.GetCanSwitching(b).empty()) return false;
    return true;
}

// A small fixed generator, so every run draws the same boards.
struct Draw {
    uint64_t state;
    int operator()(int n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
    }
};

constexpr ItemType kSpecials[] = {ItemType::Line_X, ItemType::Line_Y, ItemType::Line_C, ItemType::Bomb,
                                  ItemType::Rainbow, ItemType::Butterfly, ItemType::BonusCross, ItemType::BonusBomb};

// Holes at random, a few in a row or column, so lines break on them.
Stage StageWithHoles(Draw& draw) {
    std::vector<std::string> rows(MatchDefine::MaxY, std::string(MatchDefine::MaxX, '.'));
    for (int n = draw(8); n > 0; --n) rows[static_cast<size_t>(draw(MatchDefine::MaxY))][static_cast<size_t>(draw(MatchDefine::MaxX))] = '#';
    for (int n = draw(3); n > 0; --n) rows[static_cast<size_t>(draw(MatchDefine::MaxY))][static_cast<size_t>(draw(MatchDefine::MaxX))] = '_';
    Stage stage = testsupport::MakeStage(rows);
    stage.defaultSpawnLine.fill(false);
    return stage;
}

// Puts every cell back to a plain, still, unlocked piece of the colour that makes no line,
// then disturbs a few cells in each of the ways that change the answer.
void Disturb(BoardTestScene& scene, Draw& draw) {
    ItemManager* items = ItemManager::Instance();
    for (int y = 0; y < MatchDefine::MaxY; ++y)
        for (int x = 0; x < MatchDefine::MaxX; ++x) {
            Board* b = scene.cell(x, y);
            b->m_ItemBrusting = b->m_DropAnim = false;
            if (Panel* p = b->m_DefaultPanel.Get(); p && !b->IsHole()) p->ItemMatch = p->ItemSwitch = true;
            Item* it = b->m_Item.Get();
            if (!it) continue;
            const auto colour = static_cast<ColorType>((x + 2 * y) % 5 + 1);
            if (it->m_ItemType != ItemType::Normal) it = b->GenItem(ItemType::Normal, colour, 0, false, false, false);
            if (!it) continue;
            it->Match = it->Switch = true;
            it->SetColor(colour);
        }
    auto anyPiece = [&]() -> Board* {
        for (int tries = 0; tries < 50; ++tries)
            if (Board* b = scene.cell(draw(MatchDefine::MaxX), draw(MatchDefine::MaxY)); b->m_Item) return b;
        return nullptr;
    };
    // Mostly recolourings near each other, so a good share of boards have exactly one move.
    for (int n = draw(5); n > 0; --n)
        if (Board* b = anyPiece()) b->m_Item->SetColor(static_cast<ColorType>(draw(5) + 1));
    for (int n = draw(3); n > 0; --n)
        if (Board* b = anyPiece()) {
            const ItemType type = kSpecials[draw(static_cast<int>(std::size(kSpecials)))];
            if (items->HasTemplate(type)) b->GenItem(type, static_cast<ColorType>(draw(5) + 1), 0, false, false, false);
        }
    for (int n = draw(4); n > 0; --n)
        if (Board* b = anyPiece()) {
            switch (draw(6)) {
            case 0: b->m_ItemBrusting = true; break;
            case 1: b->m_DropAnim = true; break;
            case 2: b->m_Item->Match = false; break;
            case 3: b->m_Item->Switch = false; break;
            case 4: b->m_DefaultPanel->ItemMatch = false; break;
            case 5: b->m_DefaultPanel->ItemSwitch = false; break;
            }
        }
}

TEST(ShufflingCheck, AnswersAsAskingEveryCellOnRandomBoards) {
    Draw draw{2026};
    int noMove = 0, withMove = 0;
    for (int layout = 0; layout < 12; ++layout) {
        BoardTestScene scene(static_cast<uint64_t>(layout) + 1);
        scene.Start(StageWithHoles(draw));
        ASSERT_TRUE(scene.RunUntilSettled());
        MatchManager& m = scene.mgr();
        for (int board = 0; board < 250; ++board) {
            Disturb(scene, draw);
            const bool expected = CellByCellShufflingCheck(m);
            ASSERT_EQ(m.ShufflingCheck(), expected) << "layout " << layout << " board " << board;
            ++(expected ? noMove : withMove);
        }
    }
    // Both answers come up often enough for the comparison to mean something.
    EXPECT_GT(noMove, 500);
    EXPECT_GT(withMove, 500);
}

} // namespace
