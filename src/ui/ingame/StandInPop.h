#pragma once
#include "ui/ingame/BackClickPop.h"

#include "engine/Math.h"

#include <string>

namespace engine {
class Label;
}

// A popup whose screen is not built yet: a window with its title and a close button, so that
// its index opens and closes like the real one (the close plays its Parent_Pop or Child_Pop
// clip). Its object is named after the popup class it stands for.
class StandInPop : public BackClickPop {
public:
    std::string titleText;

    // The popup manager's set-up when it is shown.
    virtual void Init();
    // The close button ("ExitClick") and the back key.
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }

protected:
    void Awake() override;
    // The window's size; screens built on the stand-in give their own.
    virtual engine::Vec2 FrameSize() const { return {420, 300}; }
    // The closes the popups name: the parent popup's slide down, the child popup's slide up.
    void MoveToBottom();
    void MoveToTop();
    engine::Label* title_ = nullptr;
};
