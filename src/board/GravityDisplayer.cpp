/*
 * Animates the arrow of one cell and passes the animation on to neighbouring cells. Play restarts
 * Co_Play, which drives alpha and position from two curves and then calls Play on the cells listed
 * by GravityReference. A click on a piece reaches OnClickItem through an event that is joined
 * while the component is enabled, and fades the arrow out.
 */
#include "board/GravityDisplayer.h"

#include "board/Board.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/items/Item.h"

bool GravityDisplayer::useDefaultGravity = false;

void GravityDisplayer::Awake() {
    board();
    offset = {0, 0, -10};
}

void GravityDisplayer::OnEnable() { Item::OnItemClick.Add(this, &GravityDisplayer::OnClickItem); }

void GravityDisplayer::OnDisable() {
    Item::OnItemClick.Remove(this, &GravityDisplayer::OnClickItem);
    if (engine::SpriteRenderer* r = target.Get()) r->SetColor({0, 0, 0, 0});
}

Board* GravityDisplayer::board() {
    // The first successful lookup also registers this arrow in its cell, which is where Co_Play
    // finds the arrows of other cells; Awake calls it for that effect.
    if (!m_Board)
        if (Board* b = gameObject().GetComponent<Board>()) {
            m_Board = b;
            b->m_GravityDisplayer = this;
        }
    return m_Board.Get();
}

engine::Vec3 GravityDisplayer::GetDropPosition(DROP_DIR dir) {
    // A direction names the side pieces come from, so the offset points the other way: U moves the
    // arrow 0.52 down.
    switch (dir) {
    case DROP_DIR::U: return {0, -0.52f, 0};
    case DROP_DIR::D: return {0, 0.52f, 0};
    case DROP_DIR::L: return {0.52f, 0, 0};
    case DROP_DIR::R: return {-0.52f, 0, 0};
    default: return {0, 0, 0};
    }
}

void GravityDisplayer::Play() {
    StopRoutine(AnimationRoutine);
    Board* b = board();
    if (!b) return;
    const DROP_DIR dir = b->Drop_Dir();
    if (dir != DROP_DIR::U) useDefaultGravity = false;
    const size_t i = static_cast<size_t>(dir);
    if (engine::SpriteRenderer* r = target.Get(); r && i < DropDirections.size()) r->SetSprite(DropDirections[i]);
    AnimationRoutine = StartRoutine(Co_Play(GetDropPosition(dir), 0, 0.8f));
}

void GravityDisplayer::Disable() {
    StopRoutine(AnimationRoutine);
    StartRoutine(Co_Fade(0.3f));
}

void GravityDisplayer::OnClickItem(Item*) { Disable(); }

void GravityDisplayer::SetAlpha(float a) {
    if (engine::SpriteRenderer* r = target.Get()) r->SetColor({1, 1, 1, a});
}

engine::Routine GravityDisplayer::Co_Play(engine::Vec3 v, float a1, float d) {
    float t = 0;
    bool wave = false;
    if (engine::SpriteRenderer* r = target.Get()) r->transform().SetLocalPosition(offset);
    while (t < d) {
        Board* b = m_Board.Get();
        if (!b) co_return;
        if (!b->IsPanelFixed()) {
            SetAlpha(alphaCurve.Evaluate(t / d));
            if (engine::SpriteRenderer* r = target.Get())
                r->transform().SetLocalPosition(offset + v * positionCurve.Evaluate(t / d));
        }
        // This stands outside the fixed-cell test so that a fixed cell still hands the wave on;
        // `wave` keeps it to once per play.
        if (!wave && t > 0.15f * d) {
            wave = true;
            for (Board* next : b->GravityReference())
                if (GravityDisplayer* g = next->m_GravityDisplayer.Get(); g && g != this) g->Play();
        }
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime;
    }
    SetAlpha(a1);
    AnimationRoutine = {};
}

engine::Routine GravityDisplayer::Co_Fade(float d) {
    float t = 0;
    const engine::SpriteRenderer* r = target.Get();
    const float start = r ? r->color().a : 0;
    while (t < d) {
        // Fades linearly from the alpha found at the start: from 0.6, half the time leaves 0.3.
        if (Board* b = m_Board.Get(); b && !b->IsPanelFixed()) SetAlpha(start + (0 - start) * (t / d));
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime;
    }
    SetAlpha(0);
}
