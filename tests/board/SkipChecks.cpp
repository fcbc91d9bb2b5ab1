// Every game test runs the board's shortcuts in their checking mode: the work a shortcut
// skips is done all the same, and a skip that would have changed the board fails the run.
// MATCH3_SKIP_CHECKS=0 runs the shortcuts as the game does (the state hashes must hold
// both ways).
#include "board/Board.h"
#include "board/steps/MatchingStep.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class SkipChecks : public ::testing::Environment {
public:
    void SetUp() override {
        const char* mode = std::getenv("MATCH3_SKIP_CHECKS");
        MatchingStep::s_CheckSkips = !mode || std::string(mode) != "0";
        MatchingStep::s_SkipFaults = 0;
        Board::s_CheckNeighbours = MatchingStep::s_CheckSkips;
        Board::s_NeighbourFaults = 0;
    }
    void TearDown() override {
        EXPECT_EQ(MatchingStep::s_SkipFaults, 0) << "a skipped pass of the board would have changed it";
        EXPECT_EQ(Board::s_NeighbourFaults, 0) << "a cell read a neighbour it kept from another layout";
    }
};

const auto* const kSkipChecks = ::testing::AddGlobalTestEnvironment(new SkipChecks);

} // namespace
