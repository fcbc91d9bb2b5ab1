#pragma once
#include "engine/Component.h"

// The intro scene: two seconds of white (the intro movie's place), then the logo scene.
class GoogleLogo : public engine::Component {
public:
    float Starttime = 0;
    // Seconds of real time the intro lasts.
    static constexpr float kIntroSeconds = 2.0f;

protected:
    void Start() override;
    void Update() override;

private:
    bool loading_ = false;
};
