#pragma once
#include "engine/Ref.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "ui/ingame/BackClickPop.h"

#include <vector>

namespace engine {
class Animator;
class Button;
class GameObject;
class Label;
} // namespace engine
class MissionMenu;
class Stage;

// The goal popup (popup 6): opens at the start of every campaign stage and shows its goals;
// it offers extra moves for a rewarded ad once per opening. Closing it starts the stage: its
// slide-out ends in Mission_Pop, which pops it, runs the board's tutorial check (the stage
// state becomes Playing) and turns the move label white again.
class MissionPop : public BackClickPop, public engine::AnimationEventReceiver {
public:
    engine::Label* title = nullptr;
    engine::Label* missiontxt = nullptr;
    engine::Label* missionscore = nullptr;
    std::vector<MissionMenu*> missionmenu; // entry k shows k + 1 goals
    engine::Ref<engine::Animator> charAnimator;
    engine::Ref<engine::GameObject> _AdObj;
    engine::Ref<engine::Button> preparAdButton;
    int _ADMoveCount = 3;

    void MissioninfoSetting(const Stage& stage);
    void Init();
    void Click_MissionPop();
    void BackButtonClick() override;
    void Click_MoveAdd_AD();
    void EndAdCallback(bool _isSuccess);
    void Mission_Pop();

    void OnAnimationEvent(const std::string& name, int value) override;

protected:
    void Awake() override;
};
