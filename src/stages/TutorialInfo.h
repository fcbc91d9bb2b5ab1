#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "stages/ColorType.h"

#include <vector>

// One cell a tutorial page uncovers: its column and row, an offset of the hole in screen
// units, and whether it is a touch point.
struct BoardInfo {
    bool touch = false;
    engine::Vec2 coordinate;
    engine::Vec2 addPos;
};

enum class UIType : int { WorldMap = 0, CarPort = 1, ThreeMatch = 2, Popup = 3 };

// One screen control a tutorial page uncovers.
struct TargetInfo {
    bool touch = false;
    bool arrow = false;
    UIType type = UIType::ThreeMatch;
    int index = 0;
    engine::Vec2 bound;
};

enum class CharactorPosition : int { Left = 0, Center = 1, Right = 2 };

// One tutorial page of a stage (scene data).
class TutorialInfo : public engine::Component {
public:
    int m_Stage = 0;
    int m_Page = 0;
    std::vector<BoardInfo> List_MaskBoard;
    std::vector<TargetInfo> List_MaskTarget;
    float m_TalkBox_Hight = 0;
    bool m_ArrowBottom = false;
    bool m_BtnBottom = false;
    CharactorPosition m_CharacterPosition = CharactorPosition::Left;
    int m_TextTableIndex = 0;
    std::vector<ColorType> List_Seed;
};
