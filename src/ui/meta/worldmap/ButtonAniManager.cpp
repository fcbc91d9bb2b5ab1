/*
 * Builds a scale-only animator for a button and steers it through four bools. Attach creates the
 * states, the transitions and the driver component, then calls Init to turn the flags into bools.
 * From then on, pointer events switch the press bool, while events at the end of the display and
 * pop states call back into the driver, which clears the matching bool so that a state of lower
 * priority can take over. GameManager's m_specialPopchk decides between popping and idling.
 */
#include "ui/meta/worldmap/ButtonAniManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/render/Label.h"
#include "shell/GameManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {
using engine::AnimatorCondition;
using engine::AnimatorState;
using engine::AnimatorTransition;

constexpr float kIdleSeconds = 1.6f;
constexpr float kPressSeconds = 0.1f;
constexpr float kDisplaySeconds = 0.35f;
constexpr float kPopSeconds = 0.8f;
constexpr const char* kPopRoundEnd = "PopRoundEnd";
constexpr float kIdleSwing = 0.04f;   // idle: 1 +- this
constexpr float kPressDip = 0.12f;    // press: down to 1 - this
constexpr float kDisplayPeak = 1.15f; // display: from nothing up to this, then back to 1
constexpr float kPopSwing = 0.15f;    // pop: up to 1 + this

// Makes a state that sets a uniform scale from its progress p. The transform is captured by
// reference, so it must outlive the state; here both belong to the same button.
AnimatorState Scaled(const char* name, float length, bool loop, std::function<float(float)> scaleAt,
                     engine::Transform& t) {
    AnimatorState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    s.onUpdate = [&t, scaleAt = std::move(scaleAt)](float p) { t.SetLocalScale(engine::Vec3{1, 1, 1} * scaleAt(p)); };
    return s;
}

// One full sine turn over p from 0 to 1: 1 at p = 0.25, -1 at p = 0.75 and back to 0 at the end,
// so a looping state joins up without a jump.
float Wave(float p) { return std::sin(p * 2 * std::numbers::pi_v<float>); }
} // namespace

ButtonAniManager* ButtonAniManager::Attach(engine::GameObject& button, bool idle, bool display, bool pop) {
    engine::Transform& t = button.transform();
    auto* ani = button.AddComponent<engine::Animator>();
    for (const char* b : {IdleAni, ButtonPress, ButtonDisplay, ButtonPop}) ani->AddBool(b, false);
    ani->AddState(Scaled("Still", 1, false, [](float) { return 1.0f; }, t));
    ani->AddState(Scaled("Idle", kIdleSeconds, true, [](float p) { return 1 + kIdleSwing * Wave(p); }, t));
    ani->AddState(Scaled("Press", kPressSeconds, false, [](float p) { return 1 - kPressDip * p; }, t));
    // Grows during the first 70 percent and settles in the rest: p = 0.35 gives 0.575, p = 0.7
    // gives 1.15 and p = 1 gives 1.
    AnimatorState shown = Scaled("Display", kDisplaySeconds, false, [](float p) {
        return p < 0.7f ? p / 0.7f * kDisplayPeak : kDisplayPeak - (p - 0.7f) / 0.3f * (kDisplayPeak - 1);
    }, t);
    // Without this event the display bool would stay set and keep pop, idle and still from being
    // chosen.
    shown.events = {{kDisplaySeconds, "ButtonDisplayEnd", 0}};
    ani->AddState(std::move(shown));
    // Halving p leaves one half wave a round: the scale is 1.15 at p = 0.5 and 1 again at the end,
    // where the pop may stop without a jump.
    AnimatorState popping = Scaled("Pop", kPopSeconds, true, [](float p) { return 1 + kPopSwing * std::abs(Wave(p * 0.5f)); }, t);
    popping.events = {{kPopSeconds, kPopRoundEnd, 0}};
    ani->AddState(std::move(popping));
    // One state at a time, by priority: press, display, pop, idle, else still.
    const auto to = [ani](const char* state, std::vector<AnimatorCondition> when) {
        ani->AddTransition({AnimatorTransition::kAnyState, state, std::move(when)});
    };
    // The conditions exclude one another, so for any mix of the bools exactly one target fits.
    // With display and pop both set and no press, Display wins. A new state needs its bool added
    // to the rows below it as well.
    to("Press", {{ButtonPress, true}});
    to("Display", {{ButtonPress, false}, {ButtonDisplay, true}});
    to("Pop", {{ButtonPress, false}, {ButtonDisplay, false}, {ButtonPop, true}});
    to("Idle", {{ButtonPress, false}, {ButtonDisplay, false}, {ButtonPop, false}, {IdleAni, true}});
    to("Still", {{ButtonPress, false}, {ButtonDisplay, false}, {ButtonPop, false}, {IdleAni, false}});

    auto* self = button.AddComponent<ButtonAniManager>();
    self->default_ani = idle;
    self->button_diplay = display;
    self->button_pop = pop;
    engine::Ref<ButtonAniManager> weak(self);
    ani->SetEventHandler("ButtonDisplayEnd", [weak](int) {
        if (ButtonAniManager* b = weak.Get()) b->ButtonDisplayEnd();
    });
    // The notice is checked at the end of a round, not when it is shown, so a pop in progress
    // finishes its swing first.
    ani->SetEventHandler(kPopRoundEnd, [weak](int) {
        ButtonAniManager* b = weak.Get();
        const GameManager* gm = GameManager::Instance();
        if (b && b->button_pop && gm && gm->m_specialPopchk) b->EndButtonPop();
    });
    // The captions' sizes over the scales the button runs through by itself come ready
    // (a press, which only a finger starts, renders its own).
    float low = 1, high = 1;
    // Idle alone gives 0.96 to 1.04; a display widens the range to run from 0 to 1.15.
    if (idle) low = 1 - kIdleSwing, high = 1 + kIdleSwing;
    if (pop) high = std::max(high, 1 + kPopSwing);
    if (display) low = 0, high = std::max(high, kDisplayPeak);
    std::vector<engine::Label*> captions;
    button.GetComponentsInChildren(captions, true);
    for (engine::Label* caption : captions) caption->PrepareScales(button, low, high);
    // The flags were filled in after the component was added, so the bools are set from them here.
    self->Init();
    return self;
}

engine::Animator* ButtonAniManager::Anim() { return GetComponent<engine::Animator>(); }

void ButtonAniManager::Set(const char* name, bool on) {
    if (engine::Animator* a = Anim()) a->SetBool(name, on);
}

void ButtonAniManager::Init() {
    engine::Animator* a = Anim();
    if (!a) {
        engine::LogWarning("ButtonAniManager on '" + gameObject().name() + "' has no animator");
        return;
    }
    // Press outranks the other states, so a press left over would hide whatever is set below.
    if (a->GetBool(ButtonPress)) SetPressAniEnd();
    if (default_ani) a->SetBool(IdleAni, true);
    if (button_diplay) a->SetBool(ButtonDisplay, true);
    const GameManager* gm = GameManager::Instance();
    if (!gm || !button_pop) return;
    // Without a GameManager, or without button_pop, this point is not reached and the pop bool
    // stays as it was.
    if (!gm->m_specialPopchk) a->SetBool(ButtonPop, true);
    else a->SetBool(IdleAni, true);
}

void ButtonAniManager::SetPressAni() { Set(ButtonPress, true); }

void ButtonAniManager::SetPressAniEnd() { Set(ButtonPress, false); }

void ButtonAniManager::ButtonDisplayEnd() { Set(ButtonDisplay, false); }

// Init does not clear the pop bool, so that is done first. Changing both flags before Init makes
// it choose idle and return ahead of the pop branch; later calls of Init then do the same.
void ButtonAniManager::EndButtonPop() {
    Set(ButtonPop, false);
    button_pop = false;
    default_ani = true;
    Init();
}
