#pragma once
#include "engine/Component.h"

#include <functional>

class Stage;

// The goal popup (popup 6), opened before play on campaign stages. Its close starts the
// stage: whoever opens it sets onClosed (the board runs its tutorial check there).
// Until the popup's screen exists it closes by itself one frame after it was filled
// (autoClose); a test may clear autoClose and call Mission_Pop itself.
class MissionPop : public engine::Component {
public:
    std::function<void()> onClosed;
    bool autoClose = true;
    int _ADMoveCount = 3;
    int filledGoals = 0; // goals shown by the last MissioninfoSetting

    void MissioninfoSetting(const Stage& stage);
    // End of the slide-out: pops the popup and starts the stage.
    void Mission_Pop();
};
