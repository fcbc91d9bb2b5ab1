#pragma once
#include "engine/Ref.h"
#include "ui/ingame/StandInPop.h"

#include <vector>

namespace engine {
class GameObject;
}

// Popup 32: the ten text languages. A pick stores the language and relabels, in the same
// frame, every localised label of the game (the map, the open popups) with its font.
class LanguagePop : public StandInPop {
public:
    static constexpr int kLanguages = 10;
    static constexpr int kTitle = 184;

    std::vector<engine::Ref<engine::GameObject>> languagelist; // the marks, by language number
    int nowLanguageindex = 0;

    void Init() override;
    // The button of a language (0 "ko" .. 9 "ar").
    void Pick(int index);
    void ExitClick() { MoveToBottom(); }
    void BackButtonClick() override { MoveToBottom(); }
    // Every localised label and font of the scene, again in the current language.
    static void RelabelAll();

protected:
    void Awake() override;
    engine::Vec2 FrameSize() const override { return {460, 560}; }
};
