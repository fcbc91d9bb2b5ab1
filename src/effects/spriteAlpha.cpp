#include "effects/spriteAlpha.h"

#include "engine/GameObject.h"
#include "engine/ui/TweenAlpha.h"

void spriteAlpha::Start() {
    ta = engine::Ref<engine::TweenAlpha>(GetComponent<engine::TweenAlpha>());
    engine::TweenAlpha* tween = ta.Get();
    if (!tween) return;
    tween->from = kFrom;
    tween->to = kTo;
    tween->duration = kSeconds;
    tween->ResetToBeginning(); // it may have drawn a frame with its old values
}
