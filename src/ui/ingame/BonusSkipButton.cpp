/*
 * Chains two tweens on the button, a slide and then an endless pulse, and undoes both when it is
 * hidden.
 */
#include "ui/ingame/BonusSkipButton.h"

#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

void BonusSkipButton::OnEnable() {
    transform().SetLocalPosition(kFrom);
    engine::AnimationCurve curve;
    // Pairs of time and progress: 1.05 at 0.2 puts x at 411 - 166 * 1.05 = 236.7, past the goal of
    // 245.
    const float keys[][2] = {{0, 0},     {0.2f, 1.05f},  {0.34f, 0.85f}, {0.48f, 1.03f},
                             {0.67f, 0.92f}, {0.82f, 1.01f}, {0.91f, 0.98f}, {1, 1}};
    for (const auto& k : keys) curve.AddKey({k[0], k[1], 1, 1});
    engine::DOLocalMove(transform(), kTo, kSlideSeconds).SetEase(curve).OnComplete([this] { SkipButtonScale(); });
}

void BonusSkipButton::SkipButtonScale() {
    engine::DOScale(transform(), 0.95f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
}

void BonusSkipButton::OnDisable() {
    // Killed before the reset, or the endless pulse would go on changing the scale.
    engine::Tweens::Kill(&transform());
    transform().SetLocalPosition(kFrom);
    transform().SetLocalScale({1, 1, 1});
}
