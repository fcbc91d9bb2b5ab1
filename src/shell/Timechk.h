#pragma once
#include "engine/Component.h"

// Kept across scene loads from the logo on: notes when the logos started. The title screen
// destroys it when loading has ended.
class Timechk : public engine::Component {
public:
    static Timechk* instance;

    bool isLoadingChek = true;
    float LogoTime = 0;

    void Destroy();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
};
