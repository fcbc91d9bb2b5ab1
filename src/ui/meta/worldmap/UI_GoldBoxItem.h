#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Label;
class Transform;
class UISprite;
} // namespace engine

// One stage marker of a gold-box progress strip: the stage number, a marker that can blink
// and a check mark that pops in when the stage is newly cleared.
class UI_GoldBoxItem : public engine::Component {
public:
    // A tween of the check mark from `from` to its resting value, played on a new clear.
    struct CheckMarkTween {
        engine::Vec3 from;
        engine::Vec3 to;
        float duration = 0.3f;
        bool enabled = false;
        engine::TweenHandle playing;
    };

    float ToggleDelay = 0.5f;
    bool isLastMarker = false;
    engine::Ref<engine::UISprite> Marker;
    engine::Ref<engine::Label> StageLabel;
    engine::Ref<engine::GameObject> CheckMark;
    CheckMarkTween CheckMarkTweenScale{{0, 0, 0}, {1, 1, 1}};
    CheckMarkTween CheckMarkTweenPosition{{0, 30, 0}, {0, 0, 0}};
    engine::Ref<engine::GameObject> m_Root; // the object whose transform is Root

    // A marker with its widgets on an object.
    static UI_GoldBoxItem* Build(engine::GameObject& item);

    engine::Transform* Root() const;
    void Init();
    void Setup(int stageIndex, bool isCleared);
    void MarkerAnimationSetting(bool on);
    void NewStageClearEffectSetting();

private:
    void StopTweens();
    engine::Routine ToggleMarker();
    engine::RoutineHandle toggle_;
};
