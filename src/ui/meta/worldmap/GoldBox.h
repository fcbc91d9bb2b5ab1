#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// A closed gold box on the map. Its opening ("BOX_OPEN") plays with touch input off; at the
// end the closed box hides, the open box shows (whose own start hands over to the gift
// popup) and touch input comes back.
class GoldBox : public engine::Component {
public:
    static constexpr const char* BoxOpen = "BOX_OPEN";
    static constexpr float OpenSeconds = 0.6f;

    // The open-box sprite it swaps to (an object carrying OpenGoldBox).
    engine::Ref<engine::GameObject> OpenGoldBox;

    // A closed box named `name` under a parent, with its animator, a collider and a button
    // (nothing bound to it), `size` wide and high. Fill makes an object such a box.
    static GoldBox* Make(engine::Transform& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size);
    static GoldBox* Fill(engine::GameObject& box, engine::Vec2 size);

    // Touch input on or off for the whole opening (the closed and the open box).
    static void Touch(bool on);

    void openAniSetting();
    // The end of the opening.
    void ChangeGoldBox();

protected:
    void OnDisable() override;

private:
    bool holdsTouch_ = false;
};
