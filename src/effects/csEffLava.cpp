/*
 * Slot indices circulate through a queue: Spawning takes the front one, PlaySlot builds a timed
 * sequence for it, and the end of that sequence puts the index at the back again. A slot is thus
 * either queued or running, never both. OnEnable resets queue, objects and routine, and OnDisable
 * stops the routine and the sequences. Awake has to come first, since Spawning waits on the
 * condition and the delay set there.
 */
#include "effects/csEffLava.h"

#include "effects/ActorTweens.h"
#include "effects/EffectManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/TweenAlpha.h"

#include <algorithm>

void csEffLava::Awake() {
    waitDelay = minDelay;
    waitUntilAvailable = [this] { return !m_availableIndexs.empty(); };
}

void csEffLava::OnEnable() {
    // Old work stops before the queue is refilled; a sequence left over would queue its slot a
    // second time when it completes.
    StopAllRoutines();
    KillSequences();
    m_availableIndexs.clear();
    for (int i = 0; i < static_cast<int>(LavaBubbles.size()); ++i) m_availableIndexs.push_back(i);
    for (auto& up : LavaUps)
        if (engine::GameObject* go = up.Get()) go->SetActive(false);
    for (auto& bubble : LavaBubbles)
        if (engine::GameObject* go = bubble.Get()) go->SetActive(false);
    myRoutine = StartRoutine(Spawning());
}

void csEffLava::OnDisable() {
    StopAllRoutines();
    KillSequences();
}

void csEffLava::KillSequences() {
    // Killed sequences never complete, so their slots are not queued again: the next showing
    // refills the queue with every slot once.
    auto running = std::move(m_Sequences);
    m_Sequences.clear();
    for (auto& s : running) s.Kill();
}

engine::Routine csEffLava::Spawning() {
    while (gameObject().activeInHierarchy()) {
        co_await engine::WaitUntil(waitUntilAvailable);
        const int index = m_availableIndexs.front();
        m_availableIndexs.pop_front();
        PlaySlot(index);
        // Counted from a slot's start, not its end, so slots overlap. With a runtime of 1 a slot
        // lasts 1 + 0.5 + 0.5 = 2 seconds, long enough for about ten starts at a delay of 0.2.
        co_await engine::WaitSeconds(waitDelay);
    }
}

void csEffLava::PlaySlot(int index) {
    const size_t i = static_cast<size_t>(index);
    engine::GameObject* up = i < LavaUps.size() ? LavaUps[i].Get() : nullptr;
    engine::GameObject* bubble = LavaBubbles[i].Get();
    engine::RandomSource& random = EffectManager::LookRandom(); // looks only: the board's numbers stay
    const float runtime = random.Range(minTime, maxTime);
    const float scale = random.Range(minSize, maxSize);
    if (up) {
        up->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
        up->SetActive(true);
    }
    if (bubble) {
        bubble->SetActive(false);
        bubble->transform().SetLocalScale({scale, scale, scale});
    }
    engine::SequenceHandle seq = engine::Tweens::Sequence();
    // A missing blob or bubble is replaced by a pause of the same length, so the slot keeps its
    // timing.
    if (up) seq.Append(engine::DOScale(up->transform(), scale, runtime).SetEase(engine::Ease::Linear));
    else seq.AppendInterval(runtime);
    // The callback runs later, when either object may be gone, so it holds references and checks
    // them instead of keeping raw pointers.
    engine::Ref<engine::GameObject> upRef(up), bubbleRef(bubble);
    seq.AppendCallback([this, index, upRef, bubbleRef, runtime] {
        if (engine::GameObject* u = upRef.Get()) u->SetActive(false);
        if (engine::GameObject* b = bubbleRef.Get()) b->SetActive(true);
        FadeBubble(index, runtime * 0.5f);
    });
    if (bubble) seq.Append(engine::DOScale(bubble->transform(), scale * bubbleScale, runtime * 0.5f).SetEase(engine::Ease::OutQuad));
    else seq.AppendInterval(runtime * 0.5f);
    seq.AppendInterval(runtime * 0.5f);
    seq.SetTarget(this);
    ActorTweens::Own(this, seq); // scenery: nobody waits for it
    // The sequence leaves m_Sequences before its slot is queued, so runningSlots never counts a
    // slot that is free again.
    seq.OnComplete([this, index, seq]() mutable {
        const auto it = std::find(m_Sequences.begin(), m_Sequences.end(), seq);
        if (it != m_Sequences.end()) m_Sequences.erase(it);
        seq.Kill();
        m_availableIndexs.push_back(index);
    });
    m_Sequences.push_back(seq);
}

void csEffLava::FadeBubble(int index, float duration) {
    engine::GameObject* bubble = LavaBubbles[static_cast<size_t>(index)].Get();
    if (!bubble) return;
    engine::TweenAlpha* fade = m_AlphaTweensDict[index].Get();
    if (!fade) {
        // Made once per slot, with the time of its first fade.
        fade = bubble->AddComponent<engine::TweenAlpha>();
        fade->from = 1;
        fade->to = 0;
        fade->duration = duration;
        m_AlphaTweensDict[index] = engine::Ref<engine::TweenAlpha>(fade);
    }
    // A reused tweener ended at alpha 0, so it has to go back to 1 before it runs again.
    fade->ResetToBeginning();
    fade->SetEnabled(true);
}
