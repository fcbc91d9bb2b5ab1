#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "pieces/items/NormalItem.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

namespace {
using testsupport::BoardTestScene;
using testsupport::MakeStage;

// A plain piece's burst completes inside the call and never again; a piece switched off
// refuses it as it refuses a routine, and a skipped bonus-time burst neither completes nor
// warns.
TEST(NormalItem, ABurstCompletesAtOnceAndOnlyOnAPieceInPlay) {
    BoardTestScene scene;
    scene.Start(MakeStage());
    struct Case {
        const char* name;
        bool switchedOff;
        bool skipped;
        int completions;
        bool warned;
    };
    const Case cases[] = {
        {"in play", false, false, 1, false},
        {"switched off", true, false, 0, true},
        {"skipped", false, true, 0, false},
    };
    int x = 0;
    for (const Case& tc : cases) {
        auto* piece = dynamic_cast<NormalItem*>(scene.piece(x++, 0));
        ASSERT_NE(piece, nullptr) << tc.name;
        piece->SetBrustSound(false);
        if (tc.skipped) piece->BonusSkip();
        if (tc.switchedOff) piece->gameObject().SetActive(false);
        engine::LogCapture log;
        int completions = 0;
        piece->Brust([&completions] { ++completions; }, ItemType::None);
        EXPECT_EQ(completions, tc.completions) << tc.name;
        scene.engine().StepFrames(3);
        EXPECT_EQ(completions, tc.completions) << tc.name << ", frames later";
        EXPECT_EQ(log.Contains("couldn't be started"), tc.warned) << tc.name;
        piece->gameObject().SetActive(true);
    }
}

} // namespace
