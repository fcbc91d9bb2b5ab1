#pragma once
#include "engine/Component.h"

namespace engine {
class UISprite;
}

// Two covers placed exactly above and below the board (the rows the stage leaves empty are
// uncovered), so that the interface hides what lies outside the board.
class UIBlock : public engine::Component {
public:
    engine::UISprite* Top_spr = nullptr;
    engine::UISprite* Bottom_spr = nullptr;

protected:
    void OnEnable() override;
};
