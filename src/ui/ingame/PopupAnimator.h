#pragma once
#include <string>

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine

// The animator every popup carries (the clips are ours, there are no animation files): it
// opens the window with a short pop, and each close clip raises its end event on the popup's
// object, where Parent_Pop, Child_Pop, Banner_Pop or the popup itself takes it.
//   "TO_BOTTOM"      slides the window down   -> bottomEvent ("Popup_pop_WorldMap")
//   "COMEBACK_GAME"  shrinks it away          -> "Popup_pop_Game"
//   "TO_TOP"         slides it up             -> "Popup_pop"
//   "MoveToWorldMap" slides it down           -> "Popup_pop"
//   "VIB_CHK"        shakes it while set
namespace PopupAnimator {
inline constexpr float kOpenSeconds = 0.2f;
inline constexpr float kCloseSeconds = 0.3f;
engine::Animator* Setup(engine::GameObject& popup, engine::Transform& window,
                        const std::string& bottomEvent = "Popup_pop_WorldMap");
} // namespace PopupAnimator

namespace PopupAnimator {
// Clears the close flags, as the phone engine's animator does when its object is hidden, so a
// popup hidden without its clip (or mid-clip) opens normally next time.
void Reset(engine::Animator& ani);
} // namespace PopupAnimator
