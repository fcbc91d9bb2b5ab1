#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// The map's menu bar: game services, shop, options, quit and the newest stage's start.
// Every button does nothing while touch input is off.
class MenuManager : public engine::Component {
public:
    static constexpr float StartDelay = 0.5f;

    void moveToGameCenter();
    void moveToShop();
    void moveToOption();
    void moveToGameQuit();
    // Scrolls to the newest stage and starts it half a second later.
    void moveToCurLevelStart();

private:
    static bool TouchOn();
    static void Push(int index);
    engine::Routine CO_CurLevelStart();
};
