// Every game test runs the board's shortcuts in their checking mode: the work a shortcut
// skips is done all the same, and a skip that would have changed the board fails the run.
#include "board/steps/MatchingStep.h"

#include <gtest/gtest.h>

namespace {

class SkipChecks : public ::testing::Environment {
public:
    void SetUp() override {
        MatchingStep::s_CheckSkips = true;
        MatchingStep::s_SkipFaults = 0;
    }
    void TearDown() override {
        EXPECT_EQ(MatchingStep::s_SkipFaults, 0) << "a skipped pass of the board would have changed it";
    }
};

const auto* const kSkipChecks = ::testing::AddGlobalTestEnvironment(new SkipChecks);

} // namespace
