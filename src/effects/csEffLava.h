#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/SequenceHandle.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace engine {
class GameObject;
class TweenAlpha;
} // namespace engine

// A lava pool of the world map: blobs swell up one slot at a time and burst into bubbles
// that grow and fade. Slot i is the pair LavaUps[i] (the blob) and LavaBubbles[i] (its
// bubble). A new slot starts at most every minDelay seconds and only while one is free, so
// never more run than there are slots. Each showing starts over: every slot free, every
// blob and bubble hidden.
class csEffLava : public engine::Component {
public:
    float minDelay = 0.2f;
    float minSize = 1, maxSize = 1; // the blob's full scale
    float bubbleScale = 1;          // the bubble ends at the blob's scale times this
    float minTime = 1, maxTime = 1; // a blob's swelling time; the bubble takes half of it
    std::vector<engine::Ref<engine::GameObject>> LavaUps;
    std::vector<engine::Ref<engine::GameObject>> LavaBubbles;

    std::deque<int> m_availableIndexs;
    std::map<int, engine::Ref<engine::TweenAlpha>> m_AlphaTweensDict;
    std::vector<engine::SequenceHandle> m_Sequences;
    std::map<int, engine::SequenceHandle> m_SequencesDict; // kept for the scene data; unused
    engine::RoutineHandle myRoutine;
    float waitDelay = 0;                       // the pause between two new slots
    std::function<bool()> waitUntilAvailable; // a slot is free

    // Slots running now (their sequences).
    int runningSlots() const { return static_cast<int>(m_Sequences.size()); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Spawning();
    void PlaySlot(int index);
    void FadeBubble(int index, float duration);
    void KillSequences();
};
