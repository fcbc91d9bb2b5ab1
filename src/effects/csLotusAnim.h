#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// A lotus drifting on the world map's water: it sways a random distance to one side and
// back past where it was, rests, and goes on from where it ended, wandering until it is
// hidden. Each showing starts again from where the scene placed it.
class csLotusAnim : public engine::Component {
public:
    float delay = 1;                          // the rest between two sways, ± half
    float minMoveRange = 10, maxMoveRange = 10; // how far one sway goes
    float minTime = 1, maxTime = 1;           // the time of each half of a sway
    engine::RoutineHandle myRoutine;
    engine::Vec3 defaultLocalPosition;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Drifting();
};
