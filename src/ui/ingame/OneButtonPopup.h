#pragma once
#include "ui/ingame/BackClickPop.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class UISprite;
} // namespace engine

// The one-button reward notice (index 39). The caller writes the static texts, amount,
// picture and OK action, then pushes 39. The actions belong to one showing: they are cleared
// when they run and whenever the popup closes, so none is left to run in a later context.
class OneButtonPopup : public BackClickPop {
public:
    static inline int TitleIndex = 0;
    static inline int NoticeIndex = 0;
    static inline int Count = 0;
    static inline std::string ImageName;
    static inline std::function<void()> OKButtonAction;

    engine::Label* TitleText = nullptr;
    engine::Label* NoticeText = nullptr;
    engine::Label* CountText = nullptr;
    engine::UISprite* ImageSprite = nullptr;

    void BackButtonClick() override;
    virtual void Init();
    void OnOKClickButton();
    void ExitClick();
    void Show() {}

protected:
    void Awake() override;
    void OnDisable() override;
    virtual void ClearActions();
};
