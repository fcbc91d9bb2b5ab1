#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
class UIRoot;
}

// Chooses how the UI root on its object fits the phone: the width, unless the screen's
// ratio (width / height, as a float) equals one of the listed ratios exactly, which fit the
// height instead.
class FitController : public engine::Component {
public:
    std::vector<engine::Vec2> m_ListPPI_Ratio;
    engine::UIRoot* uiroot = nullptr;

    // Applies the rule for a screen of the given size.
    void Fit(int screenWidth, int screenHeight);

protected:
    void Awake() override;
};
