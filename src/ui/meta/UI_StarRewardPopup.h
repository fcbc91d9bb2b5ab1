#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class GameObject;
class Label;
class UISprite;
} // namespace engine

// The star reward box's opening and its two prizes: the first child of popup-list entry 44,
// shown and hidden directly (never pushed). Buttons: 0 open, 1 take, 2 watch an ad.
class UI_StarRewardPopup : public engine::Component {
public:
    static constexpr float kHalfOpenSeconds = 0.4f;

    engine::Ref<engine::UISprite> _ItemSprite, _ItemSprite_2;
    engine::Ref<engine::Label> _ItemCount, _ItemCount_2;
    engine::Ref<engine::GameObject> _RewardBox, _RewardBox_Opend;
    engine::Ref<engine::GameObject> _Buttons; // children 0 open, 1 take, 2 ad
    engine::Ref<engine::GameObject> _Effect;
    engine::Ref<engine::Animator> _Animator;
    engine::Vec3 _rightPos{130, 0, 0};
    engine::Vec3 _leftPos{-130, 0, 0};
    std::string _ItemSpriteName, _ItemSpriteName_2;
    int _ItemCnt = 1, _ItemCnt_2 = 1;

    void Init();
    // Each replaces the button's earlier handlers.
    void SetCallback(std::function<void()> open, std::function<void()> take, std::function<void()> ad);
    void RePosition();
    void OpenBox(const std::string& sprite, const std::string& sprite2, int count, int count2);
    void OpenBoxMiddleCallback();
    void OpenBoxEndCallback();
    void SetAdResult(int count, int count2);
    engine::GameObject* Button(int i) const;

protected:
    void Awake() override;

private:
    engine::Routine CO_Opening();
    engine::RoutineHandle opening_;
};
