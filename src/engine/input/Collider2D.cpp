/*
 * Keeps the physics pass informed of which colliders are enabled and which are triggers; without a
 * current engine these calls do nothing.
 */
#include "engine/input/Collider2D.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"

namespace engine {

namespace {
uint64_t g_nextSerial = 0;
}

// Counted across all colliders of the program and not reused, so two never tie.
Collider2D::Collider2D() : serial_(g_nextSerial++) {}

void Collider2D::OnEnable() {
    if (Engine::HasCurrent()) Engine::Current().System<Physics2D>().Register(this);
}

void Collider2D::OnDisable() {
    // The physics system is only looked up here, and its absence is accepted.
    if (Engine::HasCurrent())
        if (auto* physics = Engine::Current().FindSystem<Physics2D>()) physics->Unregister(this);
}

void Collider2D::SetTrigger(bool trigger) {
    // Setting the same value again tells physics nothing.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (Engine::HasCurrent())
        if (auto* physics = Engine::Current().FindSystem<Physics2D>()) physics->TriggerChanged(this);
}

void Collider2D::Awake() {
    if (!Engine::HasCurrent()) return;
    Engine::Current().System<Input>();
    Engine::Current().System<Physics2D>();
}

} // namespace engine
