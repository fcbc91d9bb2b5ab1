#pragma once
#include "engine/Component.h"

#include <string>

// Plays one clip when its object is enabled, for screens and effects that want a sound
// without code: after `Delay` seconds when it is above 0, else at once.
class SoundPlayer : public engine::Component {
public:
    bool ignoreAutoEvent = false; // set: enabling plays nothing (Play is called by hand)
    std::string ClipName;
    float Volume = 1;
    float Delay = 0;

    void Play();

protected:
    void OnEnable() override;
};
