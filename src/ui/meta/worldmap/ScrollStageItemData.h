#pragma once
#include "engine/Event.h"

#include <string>

// One stage of the world map's list: what its cells draw. Every setter records its field's
// change bit; InvokeEvent announces the pending bits to the cells that show the stage
// (there may be two: the hidden cell of the blank row and the visible one below it).
//
// What callers may rely on:
// - A setter always sets its bit, except AcquiredStar, which sets it only on a change.
// - InvokeEvent with no listener keeps the bits for a later announcement and answers false.
// - quiet: redraw the changed parts as they are now; not quiet: draw them as a transition.
class ScrollStageItemData {
public:
    enum class StageClearState : int { Inaccessible = 0, Playable = 1, Completed = 2 };
    enum class ChangeFlag : int {
        None = 0,
        StageIndex = 1,
        NeedStar = 2,
        AcquiredStarChanged = 4,
        RewardGold = 8,
        stagePart = 16,
        ClearState = 32,
        MissionTypeSpriteName = 64,
        NowStar = 128,
        HasGoldBox = 256,
    };

    ChangeFlag UpdateState = ChangeFlag::None;
    int m_StageIndex = 0;
    int m_NeedStar = 0;
    int m_AcquiredStar = 0;
    int m_RewardGold = 0;
    int m_StagePart = 0;
    StageClearState m_ClearState = StageClearState::Inaccessible;
    std::string m_MissionTypeSpriteName;
    int m_NowStar = 0;
    bool m_HasGoldBox = false;
    engine::Event<ChangeFlag, bool> OnDataUpdate;

    int StageIndex() const { return m_StageIndex; }
    void StageIndex(int v) { m_StageIndex = v, Mark(ChangeFlag::StageIndex); }
    int NeedStar() const { return m_NeedStar; }
    void NeedStar(int v) { m_NeedStar = v, Mark(ChangeFlag::NeedStar); }
    int AcquiredStar() const { return m_AcquiredStar; }
    void AcquiredStar(int v) {
        if (v == m_AcquiredStar) return;
        m_AcquiredStar = v;
        Mark(ChangeFlag::AcquiredStarChanged);
    }
    int RewardGold() const { return m_RewardGold; }
    void RewardGold(int v) { m_RewardGold = v, Mark(ChangeFlag::RewardGold); }
    int stagePart() const { return m_StagePart; }
    void stagePart(int v) { m_StagePart = v, Mark(ChangeFlag::stagePart); }
    StageClearState ClearState() const { return m_ClearState; }
    void ClearState(StageClearState v) { m_ClearState = v, Mark(ChangeFlag::ClearState); }
    const std::string& MissionTypeSpriteName() const { return m_MissionTypeSpriteName; }
    void MissionTypeSpriteName(std::string v) { m_MissionTypeSpriteName = std::move(v), Mark(ChangeFlag::MissionTypeSpriteName); }
    int NowStar() const { return m_NowStar; }
    void NowStar(int v) { m_NowStar = v, Mark(ChangeFlag::NowStar); }
    bool HasGoldBox() const { return m_HasGoldBox; }
    void HasGoldBox(bool v) { m_HasGoldBox = v, Mark(ChangeFlag::HasGoldBox); }

    void InitEvent() { UpdateState = ChangeFlag::None; }
    bool InvokeEvent(bool quiet);

private:
    void Mark(ChangeFlag flag);
};
