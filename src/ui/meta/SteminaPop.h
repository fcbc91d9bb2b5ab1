#pragma once
#include "engine/Ref.h"
#include "ui/ingame/StandInPop.h"

namespace engine {
class GameObject;
class Label;
} // namespace engine

// Popup 7, the stamina popup: a placeholder with a title, a description and an ad button.
// Nothing opens it; its set-up and its button do nothing. The back key and the close button
// close it, so that it can never hold the screen.
class SteminaPop : public StandInPop {
public:
    engine::Ref<engine::Label> Title;
    engine::Ref<engine::Label> Desc;
    engine::Ref<engine::GameObject> ClickButton;

    void Init() override { StandInPop::Init(); }
    void OnClickAdShow() {}
    void BackButtonClick() override { MoveToBottom(); }

protected:
    void Awake() override;
};
