/*
 * OnEnable puts the object back at the position Awake recorded and starts one Drifting loop. Each
 * pass of the loop builds a two-part sway around the current x and waits until it is over before
 * reading x again.
 */
#include "effects/csLotusAnim.h"

#include "effects/ActorTweens.h"
#include "effects/EffectManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"

void csLotusAnim::Awake() { defaultLocalPosition = transform().localPosition(); }

void csLotusAnim::OnEnable() {
    // Stopped first, so that showing the object again never leaves two loops moving it.
    StopRoutine(myRoutine);
    transform().SetLocalPosition(defaultLocalPosition);
    myRoutine = StartRoutine(Drifting());
}

engine::Routine csLotusAnim::Drifting() {
    engine::Tweens::Kill(&transform()); // a sway left running while it was hidden
    while (gameObject().activeInHierarchy()) {
        engine::RandomSource& random = EffectManager::LookRandom(); // looks only: the board's numbers stay
        const float duration = random.Range(minTime, maxTime);
        const float range = random.Range(minMoveRange, maxMoveRange);
        const float sign = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
        const float x = transform().localPosition().x;
        engine::SequenceHandle sway = engine::Tweens::Sequence();
        // From x = 100 with a range of 10 and sign 1 it goes to 110, then to 90, and the next sway
        // is centred on 90. The transform is the target so that the Kill at the top of the routine
        // finds the sway.
        sway.Append(engine::DOLocalMoveX(transform(), x + range * sign, duration).SetEase(engine::Ease::InOutQuad))
            .Append(engine::DOLocalMoveX(transform(), x - range * sign, duration).SetEase(engine::Ease::InOutQuad))
            .SetTarget(&transform());
        ActorTweens::Own(this, sway); // scenery: nobody waits for it
        // Both halves plus the rest: with duration 1 and delay 1 this waits between 2.5 and 3.5
        // seconds.
        co_await engine::WaitSeconds(2 * duration + random.Range(delay * 0.5f, delay * 1.5f));
    }
}
