#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Label;
}

// Sets a label to a fixed localised text each time its object is enabled; the language
// popup calls Localize directly to relabel after a change.
class TextLocalization : public engine::Component {
public:
    engine::Ref<engine::Label> Text; // empty: the label on this object
    int TextIndex = 0;

    void Localize();

protected:
    void OnEnable() override { Localize(); }
};
