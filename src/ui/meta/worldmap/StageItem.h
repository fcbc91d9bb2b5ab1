#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Label;
class UISprite;
} // namespace engine
class GoldBox;

// The older stage node: one stage's background, number and stars, with a gate or a gold box
// cloned onto it from its templates. The list's cells (ScrollStageItem) took its place on the
// map; it stays for screens that place single stages.
class StageItem : public engine::Component {
public:
    static constexpr float GoldBoxY = -115;

    engine::Ref<engine::UISprite> BG;
    engine::Ref<engine::Label> stageNumberLabel;
    int m_stageNumber = 0;
    int m_NeedStar = 0;
    int m_MaxStar = 0;
    int m_nowStar = 0;
    std::array<engine::Ref<engine::UISprite>, 3> star;
    std::array<engine::Ref<engine::UISprite>, 3> starbg;
    // Templates (inactive objects) and the clones made from them.
    engine::Ref<engine::GameObject> GateWay;
    engine::Ref<engine::GameObject> closeGoldBox;
    engine::Ref<engine::GameObject> openGoldBox;
    engine::Ref<engine::GameObject> cgoldbox;
    engine::Ref<engine::GameObject> ogoldbox;
    // Kept without use.
    int chapter = 0;
    int gold = 0;
    int missiontype = 0;
    int theme = 0;
    bool openchk = false;
    int stagePart = 0;

    // A node with its widgets and templates on an object.
    static StageItem* Build(engine::GameObject& node);

    int StageNumber() const { return m_stageNumber; }
    void StageNumber(int v) { m_stageNumber = v; }
    int NeedStar() const { return m_NeedStar; }
    void NeedStar(int v) { m_NeedStar = v; }
    int acquiredStar() const { return m_MaxStar; }
    void acquiredStar(int v) { m_MaxStar = v; }

    void GateWaySetting(int index);
    void GoldBoxSetting();
    void BGSetting(const std::string& icon, bool grey);
    void StageNumberSetting();
    void stagestarsetting(int count);
    void DirachiveStarSetting(int count);
    void ChangeGoldBox();

private:
    void ShowStars(int count);
};
