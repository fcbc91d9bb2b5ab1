#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/input/PointerHandler.h"
#include "pieces/items/ItemDrop.h"
#include "stages/ColorType.h"
#include "stages/DROP_DIR.h"
#include "stages/ItemType.h"
#include "stages/MissionKind.h"
#include "stages/MissionType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}
class AbilityManager;
class Board;
class MatchManager;

// The base of every piece on a cell. Pieces come from the pool and go back by Destroy;
// Init restores everything a previous life changed.
class Item : public engine::Component, public engine::PointerHandler {
public:
    using Action = std::function<void()>;

    static engine::Event<Item*> OnItemClick;

    std::vector<std::string> List_KindSprite;
    int CreateScore = 0;
    int DestoryScore = 0;
    bool Match = true;
    bool Switch = true;
    bool Drop = true;
    bool m_Brust = true;
    bool ArountBrust = false;
    bool HaveNextItem = false;
    engine::Ref<AbilityManager> m_AbilityMgr;
    engine::Ref<engine::SpriteRenderer> m_SpriteRender;
    engine::Ref<Board> m_Board;
    ItemType m_ItemType = ItemType::Normal;
    ColorType m_Color = ColorType::None;
    int m_Value = 0;
    ItemType m_Conbinetype = ItemType::None;
    ItemType m_CombineType = ItemType::None;
    std::unique_ptr<ItemDrop> m_ItemDrop = std::make_unique<ItemDrop>();
    bool m_BrustEffect = true;
    bool m_BrustScore = true;
    bool m_BrustArround = true;
    bool m_BrustSound = true;
    bool m_CreateAnim = false;
    int m_WarpPassCount = 0;
    float ItemDestoryTime = 0.25f;
    bool m_SkipBust = false;
    static bool SwitchingTouch;
    static bool SwitchStart;
    static engine::Ref<Item> Swap_A;
    static engine::Ref<Item> Swap_B;
    bool IsDropAnimCheck = false;
    int permissibleFrame = 2;

    virtual MissionKind GetMissionKind() const { return MissionKind::None; }
    virtual MissionType GetMissionType() const { return MissionType::OrderS; }
    virtual int GetDestoryScore(bool combo) { return DestoryScore; }
    virtual void Init(Board* board, ItemType type, ColorType color, int val, bool copy);
    virtual void Brust(Action Complete, ItemType type) {}
    virtual void Take(Action Complete) {}
    virtual bool CheckCombine(ItemType combinetype) { return false; }
    virtual void CombineBrust(ItemType combinetype, Action Complete);
    virtual void MissionApply() {}
    virtual void Destroy();
    virtual void SetSprite(int index);

    // The kinds a rainbow or a ghost combines with when swapped: every piece but the
    // collectables without a colour, food, ghosts and bonus pieces.
    static bool IsCombinePartner(ItemType type);

    void SetVisible(bool visible);
    void SetColor(ColorType color);
    void SetColorRandom();
    ColorType GetColorRandom(bool includecrazycolor) const;
    ColorType GetColorRandomOther(bool includecrazycolor) const;
    void SetColorRandomOther();
    void SetBrustSound(bool snd) { m_BrustSound = snd; }
    void BonusSkip() { m_SkipBust = true; }
    bool CheackNeighbor(const Item* item) const;
    Board* board() const;
    // The clearing-effect runner taken in Init, or the scene's one.
    AbilityManager* abilities() const;

    // Drop motion.
    // Waits out the create animation, then starts the fall.
    std::unique_ptr<engine::RoutineTask> DropAnim(engine::Vec3 des, bool Create, bool side, Board* bd,
                                                  engine::InplaceFunction<void()> onComplete, DROP_DIR drop_Dir);
    // The fall at once, on the piece (what DropAnim does once the piece is out of its create
    // animation).
    void StartFall(engine::Vec3 des, bool Create, bool side, engine::Ref<Board> bd,
                   engine::InplaceFunction<void()> onComplete, DROP_DIR drop_Dir);
    bool StartDropAnimCheck();
    engine::Routine DropAnimCheck();
    void StopDropAnimCheck();

    // Touch: a press starting on the piece, the pressed pointer entering it, the release of
    // a press that started on it.
    void OnTouchDown();
    void OnTouchEnter();
    void OnTouchUp();
    void OnMouseDown() override { OnTouchDown(); }
    void OnMouseEnter() override { OnTouchEnter(); }
    void OnMouseUp() override { OnTouchUp(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowSprite(const std::string& name);
    // One goal report of this piece; without a goal keeper nothing is counted.
    void ReportMission(MissionType type, MissionKind kind) const;
    // Runs `f`, logging what it throws: the effects a burst starts must never keep the
    // burst from calling its completion.
    static void Safely(const char* what, const Action& f);

private:
    static bool TouchAllowed();
    engine::RoutineHandle m_DropAnimCheckRoutine;
};
