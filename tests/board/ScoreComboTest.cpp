#include "board/MatchManager.h"
#include "support/BoardTestScene.h"
#include "support/CallRecorder.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;

struct ComboCase {
    const char* name;
    MatchState state;
    std::vector<bool> steps; // one ComboPlus each, with or without sound
    std::vector<std::string> sounds;
    int counterAfter;   // before the cascade closes
    int hook;           // the combo number shown at the close, 0 for none
    int coloursAfter;   // appearing colours, starting from four
};

class Combos : public ::testing::TestWithParam<ComboCase> {};

TEST_P(Combos, CountSoundCloseAndColours) {
    const ComboCase& c = GetParam();
    BoardTestScene scene;
    Stage stage = testsupport::MakeStage(testsupport::FixedRows());
    stage.appearColor = {true, true, true, true, false, false};
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    testsupport::SoundRecorder sound;
    testsupport::CallRecorder calls;
    m.m_MatchState = c.state;
    for (bool withSound : c.steps) m.ComboPlus(withSound);
    EXPECT_EQ(sound.Effects(), c.sounds) << c.name;
    EXPECT_EQ(m.ComboCnt, c.counterAfter) << c.name;
    EXPECT_EQ(static_cast<int>(m.m_AppearColor.size()), c.coloursAfter) << c.name;
    m.ComboText();
    const auto* shown = calls.Last("UI_ThreeMatch", "ComboText");
    EXPECT_EQ(shown ? static_cast<int>(shown->a) : 0, c.hook) << c.name;
    EXPECT_EQ(m.ComboCnt, c.state == MatchState::Playing ? 1 : c.counterAfter) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Combos,
    ::testing::Values(
        ComboCase{"two match frames", MatchState::Playing, {true, true}, {"combo1", "combo2"}, 3, 0, 4},
        ComboCase{"three frames show 4", MatchState::Playing, {true, true, true}, {"combo1", "combo2", "combo3"}, 4, 4,
                  4},
        // Every step here falls in one frame, so the second "combo4" is not started again.
        ComboCase{"later frames stay at combo4",
                  MatchState::Playing,
                  {true, true, true, true, true},
                  {"combo1", "combo2", "combo3", "combo4"},
                  6,
                  6,
                  4},
        // A swap combination counts silently; the match frames after it go on counting.
        ComboCase{"combination then matches", MatchState::Playing, {false, true}, {"combo2"}, 3, 0, 4},
        // Bonus time: the counter stays, each match frame adds the next missing colour up to six.
        ComboCase{"bonus time adds colours",
                  MatchState::BonusTime,
                  {true, true, true},
                  {"combo1"}, // one start a frame
                  1,
                  0,
                  6},
        ComboCase{"other states count nothing", MatchState::Shuffling, {true}, {"combo1"}, 1, 0, 4}));

TEST(Score, AddsUpAndShowsEvenZero) {
    BoardTestScene scene;
    Stage stage = testsupport::MakeStage(testsupport::FixedRows());
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    const int before = m.GameScore;
    testsupport::CallRecorder calls;
    m.ScoreTextShow(0, scene.cell(2, 2), ColorType::RED);
    m.ScoreTextShow(120, nullptr, ColorType::None);
    EXPECT_EQ(m.GameScore, before + 120);
    EXPECT_EQ(calls.Count("UI_ThreeMatch", "ScoreText"), 1);
    EXPECT_EQ(UI_ThreeMatch::Instance()->shownScore, before + 120);
}

} // namespace
