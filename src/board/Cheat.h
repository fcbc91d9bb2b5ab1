#pragma once
#include "engine/Component.h"

// Debug switch: while ShowLeftMove is set, the stage screen writes the moves left into its
// stage label when bonus time starts.
class Cheat : public engine::Component {
public:
    static Cheat* Instance;
    bool ShowLeftMove = false;

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
