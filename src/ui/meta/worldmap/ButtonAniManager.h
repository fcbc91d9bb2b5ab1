#pragma once
#include "engine/Component.h"
#include "engine/input/PointerHandler.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

// Drives the animator of one of the map's icon buttons through its bools "IDLE_ANI",
// "BUTTON_PRESS", "BUTTON_DISPLAY" and "BUTTON_POP": idle, pressed, appearing, and an
// attention pop that runs until the special notice has been shown.
//
// What callers may rely on:
// - Init (also run when the button is enabled) sets the bools from the three flags; a
//   button with button_pop pops while GameManager::m_specialPopchk is clear and idles once
//   it is set. The shop and mission buttons call Init after their click to reset the look.
// - A press on the button plays the press state until it is released.
// - EndButtonPop makes it an idle button for good; a popping button built by Attach ends
//   its pop by itself at the end of the round in which the notice has been shown.
class ButtonAniManager : public engine::Component, public engine::PointerHandler {
public:
    static constexpr const char* IdleAni = "IDLE_ANI";
    static constexpr const char* ButtonPress = "BUTTON_PRESS";
    static constexpr const char* ButtonDisplay = "BUTTON_DISPLAY";
    static constexpr const char* ButtonPop = "BUTTON_POP";

    bool default_ani = false;
    bool button_diplay = false;
    bool button_pop = false;

    // Gives a button's object an animator with the still, idle, press, display and pop
    // states (scale only), and the driver with its flags.
    static ButtonAniManager* Attach(engine::GameObject& button, bool idle, bool display, bool pop);

    void Init();
    void SetPressAni();
    void SetPressAniEnd();
    void ButtonDisplayEnd();
    void EndButtonPop();

    // A finger on the button presses it; lifting it ends the press.
    void OnMouseDown() override { SetPressAni(); }
    void OnMouseUp() override { SetPressAniEnd(); }

protected:
    void OnEnable() override { Init(); }

private:
    engine::Animator* Anim();
    void Set(const char* name, bool on);
};
