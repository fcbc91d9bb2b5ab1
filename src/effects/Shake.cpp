/*
 * Each enable starts a coroutine that places the object at a fresh random offset every frame until
 * the time is up.
 */
#include "effects/Shake.h"

#include "effects/EffectManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void Shake::Awake() { obj_pos = transform().localPosition(); }

void Shake::OnEnable() {
    transform().SetLocalPosition(obj_pos);
    StartRoutine(Co_Shake(kDefaultPower));
}

engine::Routine Shake::Co_Shake(float power) {
    delta = 0;
    while (true) {
        delta += engine::Time::deltaTime;
        if (delta > kShakeSeconds) {
            transform().SetLocalPosition(obj_pos);
            co_return;
        }
        // A look, not a rule: drawn from the effects' own source so the board's numbers stay.
        engine::RandomSource& random = EffectManager::LookRandom();
        const bool negativeX = random.Range(0, 2) == 1;
        const float x = random.Range(1.0f, power);
        const bool negativeY = random.Range(0, 2) == 1;
        const float y = random.Range(1.0f, power);
        // The offset is taken from obj_pos, not from the current position, so offsets do not add
        // up: x 1.5 negated and y 1.2 give obj_pos + (-1.5, 1.2, 0).
        transform().SetLocalPosition(obj_pos + engine::Vec3(negativeX ? -x : x, negativeY ? -y : y, 0));
        co_await engine::NextFrame{};
    }
}
