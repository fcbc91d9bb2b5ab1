#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "stages/ColorType.h"
#include "stages/MissionInfo.h"

#include <string>

namespace engine {
class Label;
class UISprite;
} // namespace engine

// One goal on the stage screen: its picture, the count still to collect and a check mark once
// the goal is met.
class GoalItem : public engine::Component {
public:
    engine::UISprite* m_Sprite = nullptr;
    engine::Label* m_Label = nullptr;
    engine::UISprite* m_Check = nullptr;
    MissionInfo m_Info;
    engine::Vec3 m_LocalPos;

    void SetInfo(const MissionInfo& info, int index);
    void SetSprite(MissionKind kind);
    void SetLabel(int num, bool per);

    // The goal picture of a kind; "" for kinds without one (EnemyJam, Score, PVP, out of range).
    static std::string GetMissionSpriteName(MissionKind kind);
    // "item_01".."item_06" for the six piece colours, "" otherwise.
    static std::string GetNormalSpriteName(ColorType kind);

protected:
    void Awake() override;
};
