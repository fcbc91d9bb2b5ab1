#include "engine/input/Collider2D.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"

namespace engine {

void Collider2D::Awake() {
    if (!Engine::HasCurrent()) return;
    Engine::Current().System<Input>();
    Engine::Current().System<Physics2D>();
}

} // namespace engine
