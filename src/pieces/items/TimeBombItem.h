#pragma once
#include "engine/Ref.h"
#include "pieces/items/LiveCountedItem.h"

namespace engine {
class Label;
}

// The time bomb: a coloured piece with a move counter shown on it. Every accepted swap
// lowers the counter of every bomb in play; from 5 down the bomb pulses and ticks; the
// time-bomb step fails the stage on a bomb found at 0.
class TimeBombItem : public LiveCountedItem<TimeBombItem> {
public:
    engine::Ref<engine::Label> m_TextMesh;
    // The next counter setting is the first after Init: it shows without a pulse.
    bool firstset = true;

    // The counter (the base's m_Value).
    int m_TimeBombCnt() const { return m_Value; }
    void SetTimeBombCnt(int v);

    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    void Brust(Action Complete, ItemType type) override;
    void MissionApply() override;
    // One accepted swap: the counter goes down by one.
    void SwitchingApply();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Co_Brust(Action Complete);
};
