#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/ingame/StandInPop.h"

#include <vector>

namespace engine {
class GameObject;
}

// Popup 26 (the special missions): the five mission stages of the current map section, those
// cleared marked and the next one blinking; play starts the next one once the popup has slid
// away.
class SpecialMissionPop : public StandInPop {
public:
    static constexpr int kStages = 5;
    static constexpr float kBlinkSeconds = 0.5f;

    std::vector<engine::Ref<engine::GameObject>> missionlevel;
    int tempcnt = 0;

    void Init() override;
    void PlayButtonClick();
    void ExitButtonClick();
    void BackButtonClick() override { ExitButtonClick(); }
    // The mission stage a play starts: 10001 + 10 x map section + level.
    static int SpecialStage(int part, int level) { return 10001 + 10 * part + level; }

protected:
    void Awake() override;
    engine::Vec2 FrameSize() const override { return {460, 360}; }

private:
    int Level() const;
    engine::Routine CO_Blink();
    engine::RoutineHandle blink_;
};
