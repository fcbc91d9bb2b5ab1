#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "stages/DROP_DIR.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
} // namespace engine
class Board;
class Item;

// One cell's drop-direction arrow. Played, it slides 0.52 in the direction the pieces travel
// while it fades in and out over 0.8 s, and 0.12 s in it plays the arrows of the cells that
// take their pieces from this one, so a wave runs down every gravity path.
//
// What callers may rely on:
// - A play restarts a running one; it ends transparent. On a fixed cell the arrow stays
//   invisible and still, but the wave passes on.
// - `useDefaultGravity` is false once any arrow whose direction is not U has played; only
//   ClearData sets it back.
class GravityDisplayer : public engine::Component {
public:
    static bool useDefaultGravity;

    std::vector<std::string> DropDirections; // one sprite per DROP_DIR U, D, L, R
    engine::Ref<engine::SpriteRenderer> target;
    engine::AnimationCurve alphaCurve;
    engine::AnimationCurve positionCurve;
    engine::Vec3 offset{0, 0, -10};
    engine::RoutineHandle AnimationRoutine;

    void Play();
    void Disable();
    void OnClickItem(Item* item);
    static void ClearData() { useDefaultGravity = true; }
    static engine::Vec3 GetDropPosition(DROP_DIR dir);

    Board* board();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Co_Play(engine::Vec3 v, float a1, float d);
    engine::Routine Co_Fade(float d);
    void SetAlpha(float a);

    engine::Ref<Board> m_Board;
};
