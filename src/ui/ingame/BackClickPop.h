#pragma once
#include "engine/Component.h"

// The base of every popup: its answer to the phone's back key, which the popup manager
// hands to the frontmost popup. A popup object without one ignores the key.
class BackClickPop : public engine::Component {
public:
    // What the popup's close or cancel button does.
    virtual void BackButtonClick() = 0;
};
