#pragma once
#include "effects/WorldObjectAnimation.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>

class MyTweenerActor;

// A bounce, down and back up, that plays an effect at each rise: Effect, or the shared effect
// named EffectName (a copy of its own when it loops, else the shared one, borrowed). Without
// an effect it bounces alone.
class Dounce : public WorldObjectAnimation {
public:
    engine::Ref<MyTweenerActor> Effect;
    std::string EffectName;
    float EffectSize = 1;
    engine::Vec3 m_StartPos{};
    int UpMove = 5;
    int DownMove = 5;
    float m_DelayTime = 0.1f;
    float RepeatTime = 1;
    bool RandomStartDelay = false;
    bool Snapping = false;

    // m_DelayTime, or with RandomStartDelay a new draw between 0 and it.
    float DelayTime() const;

    bool IsPlay() const override { return m_IsPlay; }
    void Actor() override;

protected:
    void Awake() override;
    void Setup() override;
    void PutBack() override;

private:
    engine::Routine StartAfterRandomWait();
    engine::Routine Run(int run);
    void PlayEffect();
    bool starting_ = false; // a random start wait is under way
};
