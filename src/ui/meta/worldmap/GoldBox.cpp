/*
 * Builds the closed gold box and runs its change into the open one. Fill gives an object its
 * sprite, collider, button and a two-state animator; openAniSetting starts the opening, and the
 * animator's end event calls ChangeGoldBox to make the swap. Touch input is one flag on
 * GameManager shared with other objects, so holdsTouch_ remembers whether this box is the one that
 * switched it off.
 */
#include "ui/meta/worldmap/GoldBox.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

#include <cmath>
#include <numbers>

namespace {
constexpr int kDepth = 20;
} // namespace

void GoldBox::Touch(bool on) {
    if (GameManager* gm = GameManager::Instance()) gm->m_isTouch = on;
}

GoldBox* GoldBox::Make(engine::Transform& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->transform().SetLocalPosition({at.x, at.y, 0});
    return Fill(*go, size);
}

GoldBox* GoldBox::Fill(engine::GameObject& go, engine::Vec2 size) {
    WorldMapSprites::Register();
    auto* face = go.AddComponent<engine::UISprite>(WorldMapSprites::GoldBoxClosed);
    face->SetSize(size.x, size.y);
    face->SetDepth(kDepth);
    go.AddComponent<engine::BoxCollider2D>()->size = size;
    go.AddComponent<engine::Button>();
    engine::Transform& t = go.transform();
    auto* ani = go.AddComponent<engine::Animator>();
    ani->AddBool(BoxOpen, false);
    engine::AnimatorState closed;
    closed.name = "Closed";
    closed.length = 1.2f;
    closed.loop = true;
    // Sways 6 degrees to either side, one full swing per 1.2-second loop.
    closed.onUpdate = [&t](float p) { t.SetLocalEulerAngles({0, 0, 6 * std::sin(p * 2 * std::numbers::pi_v<float>)}); };
    ani->AddState(closed);
    engine::AnimatorState opening;
    opening.name = "Open";
    opening.length = OpenSeconds;
    opening.onUpdate = [&t](float p) {
        // Three swings that die away: the factor 1 - p brings the angle to 0 at the end, while the
        // scale grows from 1 to 1.3.
        t.SetLocalEulerAngles({0, 0, 14 * std::sin(p * 6 * std::numbers::pi_v<float>) * (1 - p)});
        t.SetLocalScale(engine::Vec3{1, 1, 1} * (1 + 0.3f * p));
    };
    opening.events = {{OpenSeconds, "ChangeGoldBox", 0}};
    ani->AddState(opening);
    ani->AddTransition({engine::AnimatorTransition::kAnyState, "Open", {{BoxOpen, true}}});
    // Clearing the bool is the way back to the closed state, so ChangeGoldBox does it before
    // hiding the box.
    ani->AddTransition({"Open", "Closed", {{BoxOpen, false}}});
    auto* self = go.AddComponent<GoldBox>();
    engine::Ref<GoldBox> weak(self);
    ani->SetEventHandler("ChangeGoldBox", [weak](int) {
        if (GoldBox* box = weak.Get()) box->ChangeGoldBox();
    });
    return self;
}

void GoldBox::openAniSetting() {
    if (auto* ani = GetComponent<engine::Animator>()) ani->SetBool(BoxOpen, true);
    Touch(false);
    // Marks the touch lock as this box's own, for OnDisable to release if the opening is cut
    // short.
    holdsTouch_ = true;
}

void GoldBox::ChangeGoldBox() {
    if (auto* ani = GetComponent<engine::Animator>()) ani->SetBool(BoxOpen, false);
    // Cleared before the box is hidden, so that OnDisable finds nothing to release and touch comes
    // back through the call below.
    holdsTouch_ = false;
    gameObject().SetActive(false);
    engine::Log("ChangeGoldBox::::::::::::::::::");
    Touch(true);
    // Last, so that the open box takes touch over in this same frame.
    if (engine::GameObject* open = OpenGoldBox.Get()) open->SetActive(true);
}

// A box taken away in the middle of its opening (its row scrolled off) gives touch back.
void GoldBox::OnDisable() {
    // A box that is not opening must leave the flag alone, or hiding it could switch touch on
    // while another box holds it off.
    if (!holdsTouch_) return;
    holdsTouch_ = false;
    Touch(true);
}
