#pragma once
#include "engine/Ref.h"
#include "board/TurnFlag.h"
#include "stages/ItemType.h"

#include <vector>

class Board;
class Item;

// What a cell knows only for the turn in play: its burst, drop and match marks, the score it
// collects for its next popup, and the scratch of the match search and the drop walk. The
// cell resets all of it at once (Board::Init, Board::ClearTurnState), so a field added here
// can never outlive a turn or leak into a pooled cell's next stage.
struct BoardTurnState {
    ItemType m_NextItemType = ItemType::None;
    TurnFlag m_isMatchBrust;
    TurnFlag m_ItemBrusting;
    TurnFlag m_PanelBrusting;
    int m_PanelBrusting_Ctn = 0;
    TurnFlag m_DropAnim;
    TurnFlag m_SideDrop;
    TurnFlag m_MatchingCheck = TurnFlag::Counted(); // to be looked at by the match search
    TurnFlag m_MatchingContinue;
    bool ScoreShowing = false;
    int m_BrustScore = 0;
    bool m_ItemScoreDelay = false;
    bool m_PanelScoreDelay = false;
    engine::Ref<Item> VirtualItem;
    std::vector<engine::Ref<Item>> VirtualCreateItems;

    // Scratch of the match search.
    std::vector<Board*> MatchItemList;
    std::vector<Board*> TempList;
    Board* NextBoard = nullptr;
    bool c_top = false, c_bottom = false, c_left = false, c_right = false;
    Board* checkboard = nullptr;
    std::vector<Board*> List_Around;
    // Scratch of the drop walk.
    Board* _drop = nullptr;
    bool IsCrtItemExist = false;
    bool IsTopDropPossible = true;
    Board* Side = nullptr;
    bool IsDropPossibleAll = true;
    int count = 0;
    int ChangeDropDirCount = 0;
};
