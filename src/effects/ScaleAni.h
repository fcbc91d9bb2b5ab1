#pragma once
#include "engine/Component.h"

// Switches the scale state of the animator on its object: widget events call ScaleAnichk
// (press) and Scaleidlechk (release), and the animator picks its states by "SCALE_CHK".
// Without an animator it does nothing.
class ScaleAni : public engine::Component {
public:
    static constexpr const char* kScaleCheck = "SCALE_CHK";

    void ScaleAnichk();
    void Scaleidlechk();
};
