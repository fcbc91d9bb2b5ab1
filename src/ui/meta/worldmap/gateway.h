#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class UISprite;
}

// The gate graphic: its picture "{n}_GateWay" (n = theme + 1) at the picture's own size.
class gateway : public engine::Component {
public:
    engine::Ref<engine::UISprite> gatewaybg;

    // A theme without a picture keeps the sprite's size and says so in the log.
    void gatewaybgsetting(int index);
    static std::string SpriteName(int index);
};
