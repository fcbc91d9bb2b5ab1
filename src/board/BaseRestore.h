#pragma once
#include "engine/Component.h"

// Hands its own scene object back to the pool after a delay (effects that play once).
class BaseRestore : public engine::Component {
public:
    BaseRestore();
    void SetRestoreTime(float time);
    void Restore();

protected:
    // A hidden object (given back, or hidden by its user) keeps no return for a later life.
    void OnDisable() override;
};
