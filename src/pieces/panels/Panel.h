#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/PointerHandler.h"
#include "stages/MissionKind.h"
#include "stages/MissionType.h"
#include "stages/PanelType.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}
class Board;

// Anything on a cell besides its piece: floor, holes, cages, blocks, layers, spawners. The
// template of each kind sets the flags, sprites and scores; the cell combines the flags.
class Panel : public engine::Component, public engine::PointerHandler {
public:
    using CompleteFn = std::function<void(bool isbrust, Panel* panel)>;

    std::vector<std::string> List_Sprite;
    int CreateScore = 0;
    int DestoryScore = 0;
    bool ItemExist = true;
    bool ItemDrop = true;
    bool ItemMatch = true;
    bool ItemSwitch = true;
    bool ItemBrust = true;
    bool PanelBrust = true;
    bool PanelDestroy = true;
    bool ArountBrust = true;
    bool TogetherMission = true;
    engine::Ref<engine::SpriteRenderer> m_SpriteRender;
    engine::Ref<Board> m_Board;
    PanelType m_PanelType = PanelType::Default_Full;
    int Defence = 1;
    int Value = 0;
    float PanelDestoryTime = 0.25f;

    virtual MissionKind GetMissionKind() const { return MissionKind::None; }
    virtual MissionType GetMissionType() const { return MissionType::OrderN; }
    virtual void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo);
    // Answers Complete exactly once; the base is a panel no burst can reach.
    virtual void Brust(Board* arroundRoot, CompleteFn Complete);
    virtual void Create(bool isEffectOn) {}
    virtual void MissionApply() {}
    virtual void SetSprite(int def);
    virtual void AddAction() {}

    void SetVisible(bool visible);
    // A press on the panel: only aims an armed booster.
    void OnTouchDown();
    void OnMouseDown() override { OnTouchDown(); }

    // Depth of a panel kind under its cell: kinds below zero lie over the piece.
    static float Depth(PanelType type);

protected:
    void Awake() override;
    void OnDestroy() override;
    void ShowSprite(const std::string& name);
    Board* board() const;
    // The cell's world position, where a panel's break effects play.
    engine::Vec3 CellPosition() const;
    // One layer off a layered obstacle: the sprite then shows the layers left (with none
    // left it stays; the cell hides the panel).
    void LayerDown();
    // The goal report of an obstacle that counts: the panel itself flies to the goal.
    void ReportMission(MissionType type, MissionKind kind);
    static void PlaySound(const char* clip);
};
