#pragma once
#include "ui/ingame/BackClickPop.h"

#include <functional>
#include <string>

namespace engine {
class Label;
}

// The notice popup (index 33): a text with an optional confirm and cancel action. Callers
// call notice_setting on entry 33, then push 33. Both actions stay set until the next
// notice_setting.
class NoticePop : public BackClickPop {
public:
    engine::Label* notice_txt = nullptr;
    engine::Label* title_txt = nullptr;
    std::function<void()> button_action;
    std::function<void()> button_Cancelaction;

    void notice_setting(const std::string& notice, std::function<void()> action,
                        std::function<void()> cancelAction);
    void Init();
    // The confirm button.
    void ButtonClick();
    // The close button and the back key.
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }

protected:
    void Awake() override;
};
