#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class UISprite;
} // namespace engine

// The map's menu bar: game services, shop, options, quit and the newest stage's start.
// Every button does nothing while touch input is off.
class MenuManager : public engine::Component {
public:
    static constexpr float StartDelay = 0.5f;
    static constexpr const char* GameCenterSprite = "icon_achieve";

    engine::Ref<engine::UISprite> gamecenter_btn;
    engine::Ref<engine::GameObject> more_icon;

    void moveToGameCenter();
    void moveToShop();
    void moveToOption();
    void moveToGameQuit();
    // Scrolls to the newest stage and starts it half a second later.
    void moveToCurLevelStart();

protected:
    // The game-services button's picture, the text tables loaded, the more-games icon hidden.
    void Start() override;

private:
    static bool TouchOn();
    static void Push(int index);
    engine::Routine CO_CurLevelStart();
};
