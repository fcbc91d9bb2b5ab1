#include "board/BoardTurnState.h"
#include "board/TurnFlag.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The count of match marks set follows every way a cell's mark changes; other flags never count.
TEST(TurnFlag, CountsTheMatchMarksSet) {
    const int before = TurnFlag::Marked();
    auto a = std::make_unique<BoardTurnState>();
    BoardTurnState b;
    a->m_MatchingCheck = true;
    a->m_MatchingCheck = true; // set twice counts once
    b.m_MatchingCheck = a->m_MatchingCheck; // an assignment takes the value
    a->m_DropAnim = a->m_isMatchBrust = true;
    EXPECT_EQ(TurnFlag::Marked(), before + 2);
    {
        const TurnFlag copy = b.m_MatchingCheck;
        EXPECT_TRUE(copy);
        EXPECT_EQ(TurnFlag::Marked(), before + 3);
    }
    b.m_DropAnim = b.m_MatchingCheck; // into a flag that is not counted
    EXPECT_TRUE(b.m_DropAnim);
    b = BoardTurnState{}; // a turn's reset
    EXPECT_FALSE(b.m_MatchingCheck || b.m_DropAnim);
    EXPECT_EQ(TurnFlag::Marked(), before + 1);
    a.reset(); // a cell destroyed while marked
    EXPECT_EQ(TurnFlag::Marked(), before);
}

} // namespace
