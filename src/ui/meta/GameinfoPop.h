#pragma once
#include "engine/Ref.h"
#include "ui/ingame/StandInPop.h"

#include <vector>

namespace engine {
class GameObject;
class Label;
} // namespace engine

// Popup 5: the nine how-to-play pages, turned by "next"; the last one's "next" closes.
class GameinfoPop : public StandInPop {
public:
    static constexpr int kPages = 9;

    std::vector<engine::Ref<engine::GameObject>> infopage;
    int nowpage = 0;
    engine::Ref<engine::Label> nowpagelabel, nextlabel;

    void Init() override;
    void NextPage();
    void BackButtonClick() override { MoveToTop(); }

protected:
    void Awake() override;
    engine::Vec2 FrameSize() const override { return {460, 560}; }

private:
    void ShowPage();
};
