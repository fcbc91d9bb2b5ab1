#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
struct GoldBoxStage;
class SimpleAnimationSequence;

// The gold box of the stage being played, on the stage result: shown closed, opened when the
// newest stage is cleared, its gold (or a character, for a negative gold -c) paid once per
// run of the game, and its owner told.
//
// What callers may rely on (the result popup calls CheckGoldBoxReward after a stage, before
// the newest stage moves on):
// - No box on the newest playable stage: nothing shows and no callback runs.
// - Cleared: the prize is paid and stored at once, onChecked(isGold, gold) runs at once and
//   onAnimationEnded(gold) when the box has opened: when its sequence (GoldBox for gold,
//   CharacterSequence for a character) has hidden itself, or at once after OnClickSkip, which
//   hides both sequences. Not cleared: the closed box shows and onChecked(false, 0) runs.
class UI_GoldBoxBanner : public engine::Component {
public:
    using Checked = std::function<void(bool isGold, int gold)>;
    using Ended = std::function<void(int gold)>;

    engine::Ref<engine::GameObject> ClosedGoldBox;
    engine::Ref<engine::GameObject> OpendGoldBox;
    engine::Ref<SimpleAnimationSequence> GoldBox;           // the gold's opening sequence
    engine::Ref<SimpleAnimationSequence> CharacterSequence; // the character's
    bool isContinue = false;

    // A banner with its pictures under a parent (the result popup's root), hidden.
    static UI_GoldBoxBanner* Attach(engine::Transform& parent);

    void CheckGoldBoxReward(bool isClear, Checked onChecked, Ended onAnimationEnded);
    static bool GoldBoxPredicate(const GoldBoxStage& row);
    void OnClickSkip();

private:
    engine::Routine GoldGetAnimation(int gold, Ended done);
    engine::Routine CharacterGetAnimation(int gold, Ended done);
    void Opened();
};
