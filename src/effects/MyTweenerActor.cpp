/*
 * Runs a set of tweeners and shows the sprites they animate for one RepeatTime, then hides them
 * unless the run is to go on. Setup gathers whatever lists were left empty, Actor starts a
 * numbered run, and the Run coroutine asks after its wait whether that number may continue. The
 * tweeners and sprites are shared by successive runs, so an outdated run must leave them alone.
 */
#include "effects/MyTweenerActor.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"

namespace {
template <class T>
void CollectInChildren(const engine::GameObject& go, std::vector<engine::Ref<T>>& out) {
    std::vector<T*> found;
    go.GetComponentsInChildren<T>(found, true);
    for (T* c : found) out.emplace_back(c);
}
} // namespace

void MyTweenerActor::Setup() {
    // A list filled beforehand is kept as it is; RepeatTime is then not derived either.
    if (Tweeners.empty()) {
        CollectInChildren(gameObject(), Tweeners);
        if (IsPublicObj)
            for (const auto& t : Tweeners)
                if (engine::UITweener* tw = t.Get()) tw->SetEnabled(false);
        if (RepeatTime == -1 && !Tweeners.empty())
            if (const engine::UITweener* first = Tweeners.front().Get()) {
                const float d = first->duration;
                // A ping-pong tween needs its way there and back: a duration of 0.5 gives 1.1,
                // other styles 0.5.
                RepeatTime = first->style == engine::UITweener::Style::PingPong ? 2 * d + 0.1f : d;
            }
    }
    if (Images.empty()) CollectInChildren(gameObject(), Images);
    if (Sprites.empty()) CollectInChildren(gameObject(), Sprites);
}

void MyTweenerActor::Actor() {
    if (m_IsPlay || !gameObject().activeInHierarchy() || Tweeners.empty() || (Images.empty() && Sprites.empty())) return;
    // Applied at the start of a run, so it replaces the scale of one that PlaceUnder sets.
    transform().SetLocalScale({Size, Size, Size});
    StartRoutine(Run(BeginRun()));
}

void MyTweenerActor::PlaceUnder(engine::Transform& parent) {
    engine::Transform& t = transform();
    t.SetParent(&parent, false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalEulerAngles({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
}

void MyTweenerActor::EnableTweeners(bool on, bool reset) {
    for (const auto& t : Tweeners) {
        engine::UITweener* tw = t.Get();
        if (!tw) continue;
        tw->SetEnabled(on);
        if (reset) tw->ResetToBeginning();
    }
}

void MyTweenerActor::ShowSprites(bool on) {
    // UI sprites take precedence: when there are some, Images are neither shown nor hidden.
    if (!Sprites.empty()) {
        for (const auto& s : Sprites)
            if (engine::UISprite* sprite = s.Get()) sprite->SetEnabled(on);
        return;
    }
    for (const auto& s : Images)
        if (engine::SpriteRenderer* image = s.Get()) image->SetEnabled(on);
}

engine::Routine MyTweenerActor::Run(int run) {
    for (;;) {
        EnableTweeners(true, true);
        ShowSprites(true);
        co_await engine::WaitSeconds(RepeatTime);
        if (NextRun(run)) continue;
        // A newer run owns the tweeners and sprites now.
        if (m_IsPlay) co_return;
        EnableTweeners(false, false);
        ShowSprites(false);
        co_return;
    }
}
