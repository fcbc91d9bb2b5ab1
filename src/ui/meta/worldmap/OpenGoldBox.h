#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <string>

// The open gold box. The first time it shows it plays "buy", holds touch input for a second,
// hides and opens the gift popup (9) with the box's gold.
class OpenGoldBox : public engine::Component {
public:
    static constexpr int GiftPopup = 9;
    static constexpr float ShowSeconds = 1;

    // An open box named `name` under a parent, hidden. Fill makes an object such a box.
    static OpenGoldBox* Make(engine::Transform& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size);
    static OpenGoldBox* Fill(engine::GameObject& box, engine::Vec2 size);

protected:
    // The first time it shows, at once (no frame with touch on between the two boxes).
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine Opening();
    engine::RoutineHandle task_;
    bool holdsTouch_ = false;
    bool started_ = false;
};
