#pragma once
#include "engine/Component.h"

// An empty scene component kept for the scenes that carry it; it does nothing at its start
// and, leaving Update to the base, costs no per-frame call.
class ColliderFix : public engine::Component {
protected:
    void Start() override {}
};
