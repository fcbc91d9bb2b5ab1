/*
 * Builds a popup's animator in code: a state for a clip, a bool for a trigger, and transitions
 * that turn a set bool into a clip. Setup adds a new Animator on each call, so a popup needs it
 * once; after that, setting a bool is enough to run a clip, and the clip moves or scales the
 * window. Reset clears the bools for the next showing.
 */
#include "ui/ingame/PopupAnimator.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"

#include <cmath>

namespace PopupAnimator {
namespace {
engine::AnimatorState Clip(const char* name, float length, const std::string& endEvent,
                           std::function<void(float)> onUpdate) {
    engine::AnimatorState s;
    s.name = name;
    s.length = length;
    // The event sits at the clip's very end, so whoever takes it acts after the motion is over.
    if (!endEvent.empty()) s.events.push_back({length, endEvent, 0});
    s.onUpdate = std::move(onUpdate);
    return s;
}
} // namespace

engine::Animator* Setup(engine::GameObject& popup, engine::Transform& window, const std::string& bottomEvent) {
    auto* ani = popup.AddComponent<engine::Animator>();
    // The clips reach the window through a Ref, so a clip still running after the window is gone
    // does nothing.
    engine::Ref<engine::GameObject> w(&window.gameObject());
    auto place = [w](float y, float scale) {
        if (engine::GameObject* go = w.Get()) {
            go->transform().SetLocalPosition({0, y, 0});
            go->transform().SetLocalScale({scale, scale, 1});
        }
    };
    ani->AddState(Clip("Open", kOpenSeconds, "", [place](float t) {
        // The scale rises from 0.7 to 1.2 at t = 0.6, then settles at 1: t = 0.3 gives 0.95 and t
        // = 0.8 gives 1.1.
        const float s = t < 0.6f ? 0.7f + 0.5f * (t / 0.6f) : 1.2f - 0.2f * ((t - 0.6f) / 0.4f);
        place(0, s);
    }));
    ani->AddState(Clip("ToBottom", kCloseSeconds, bottomEvent, [place](float t) { place(-1100 * t * t, 1); }));
    ani->AddState(Clip("ComeBack", kCloseSeconds * 0.8f, "Popup_pop_Game", [place](float t) { place(0, 1 - t); }));
    ani->AddState(Clip("ToTop", kCloseSeconds, "Popup_pop", [place](float t) { place(1100 * t * t, 1); }));
    ani->AddState(Clip("ToExit", kCloseSeconds, "Popup_pop", [place](float t) { place(-1100 * t * t, 1); }));
    engine::AnimatorState vib = Clip("Vib", 0.3f, "", [w](float t) {
        // Three full waves a loop, 6 units to each side; the offset is about 0 at both ends, so
        // the loop has no jump.
        if (engine::GameObject* go = w.Get()) go->transform().SetLocalPosition({6 * std::sin(t * 6 * 3.14159f), 0, 0});
    });
    vib.loop = true;
    ani->AddState(vib);
    for (const char* b : {"TO_BOTTOM", "COMEBACK_GAME", "TO_TOP", "MoveToWorldMap", "VIB_CHK"}) ani->AddBool(b);
    using T = engine::AnimatorTransition;
    ani->AddTransition({T::kAnyState, "ToBottom", {{"TO_BOTTOM", true}}});
    ani->AddTransition({T::kAnyState, "ComeBack", {{"COMEBACK_GAME", true}}});
    ani->AddTransition({T::kAnyState, "ToTop", {{"TO_TOP", true}}});
    ani->AddTransition({T::kAnyState, "ToExit", {{"MoveToWorldMap", true}}});
    ani->AddTransition({"Open", "Vib", {{"VIB_CHK", true}}, true, 1});
    ani->AddTransition({"Vib", "Open", {{"VIB_CHK", false}}});
    return ani;
}

} // namespace PopupAnimator

namespace PopupAnimator {
// The close transitions start from any state, so a flag left set would run its clip again; keep
// the names equal to those Setup adds.
void Reset(engine::Animator& ani) {
    for (const char* b : {"TO_BOTTOM", "COMEBACK_GAME", "TO_TOP", "MoveToWorldMap", "VIB_CHK"}) ani.SetBool(b, false);
}
} // namespace PopupAnimator
