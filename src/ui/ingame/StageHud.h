#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class Label;
}
class UI_ThreeMatch;

// The stage screen's plain read-out until its full layout exists: moves left, score, the
// goals still to clear, and the outcome once the stage ends.
class StageHud : public engine::Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Label* MakeLabel(const char* name, float x, float y, float size);
    engine::Ref<engine::Label> moves_, score_, goals_, outcome_;
    // What the labels show now, so text is made only when a value changes.
    int shownMoves_ = -1;
    int shownScore_ = -1;
    std::vector<int> shownGoals_;
    int shownOutcome_ = -1;
};
