#pragma once
#include "ui/ingame/BackClickPop.h"

namespace engine {
class Label;
class UISprite;
class GameObject;
} // namespace engine

// The pause popup (popup 17), over a stage or a versus battle: resume, restart, quit to the
// map, and the switches of sound effects and music ("isEffect", "isBGM" in the store). The
// record is saved when the popup opens and when the player quits.
class PausePop : public BackClickPop {
public:
    static constexpr int kRestartCountsFailAtMoves = 5;

    engine::Label* title = nullptr;
    engine::Label* resume = nullptr;
    engine::Label* gameinfo = nullptr;
    engine::Label* quit = nullptr;
    engine::UISprite* effect_off = nullptr;
    engine::UISprite* bgsound_off = nullptr;

    void Init();
    void optionchk();
    void resumeClick();
    void BackButtonClick() override { resumeClick(); }
    void moveToGameinfo();
    void QuitClick();
    void EffectSoundSetting();
    void BGSoundSetting();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Layout(float cellHeight);
    engine::GameObject* rows_[4] = {};
};
