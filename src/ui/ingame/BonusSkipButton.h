#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Slides the bonus-time skip button in whenever it is shown (overshooting and settling), then
// pulses it while it stays shown; hiding it puts it back at its start.
class BonusSkipButton : public engine::Component {
public:
    static constexpr engine::Vec3 kFrom{411, 650, 0};
    static constexpr engine::Vec3 kTo{245, 650, 0};
    static constexpr float kSlideSeconds = 0.7f;

    void SkipButtonScale();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
