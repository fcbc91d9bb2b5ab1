/*
 * Pulls a plain piece from a neighbouring cell into the ring's own cell and leaves a line piece of
 * the ring's colour there. Init settles m_Color first, because the still picture and the idle
 * animation both look up their lists by colour minus one. Brust only starts the routine; the
 * routine marks the cell, waits for the piece to land, replaces it, scores, and removes the panel
 * as its last act. The idle frames sit in one static table that the rings share.
 */
#include "pieces/panels/RingPanel.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/SpriteAnimation.h"
#include "pieces/items/Item.h"

#include <exception>

std::vector<std::vector<std::string>> RingPanel::List_IdleFrameInfo;

void RingPanel::Awake() {
    Panel::Awake();
    // A link that is already set is kept. Otherwise the first direct child with an animation is
    // taken; deeper children are not searched.
    if (!SpriteAnim) {
        for (engine::Transform* child : transform().children())
            if (auto* anim = child->gameObject().GetComponent<engine::SpriteAnimation>()) {
                SpriteAnim = engine::Ref<engine::SpriteAnimation>(anim);
                break;
            }
    }
    if (List_IdleFrameInfo.empty())
        List_IdleFrameInfo = {List_IdleAnimSprite_1, List_IdleAnimSprite_2, List_IdleAnimSprite_3,
                              List_IdleAnimSprite_4, List_IdleAnimSprite_5, List_IdleAnimSprite_6};
}

void RingPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetColorSprite(def);
    Animation_Idle();
}

void RingPanel::SetColorSprite(int def) {
    // A bad code is logged and then handled as Rnd, so the ring still ends up with a colour.
    if (!IsColorCode(def)) {
        Board* b = m_Board.Get();
        engine::LogError("Ring at " + (b ? std::to_string(b->X()) + ":" + std::to_string(b->Y()) : std::string("?")) +
                         ": colour code " + std::to_string(def) + " is out of range; it takes an appearing colour");
        def = static_cast<int>(ColorType::Rnd);
    }
    m_Color = static_cast<ColorType>(def);
    if (def == static_cast<int>(ColorType::Rnd)) {
        // Rnd is replaced by a real colour here, since the sprite and frame lists have no entry
        // for it. Without a manager, or with no appearing colours, the ring becomes RED.
        MatchManager* mgr = MatchManager::Instance();
        const auto& colors = mgr ? mgr->m_AppearColor : std::vector<ColorType>{};
        m_Color = colors.empty() ? ColorType::RED
                                 : colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
    }
    const int c = static_cast<int>(m_Color);
    // Colours count from 1 and the list from 0, so RED (1) shows entry 0 and ORANGE (6) entry 5.
    if (c >= 1 && c <= static_cast<int>(List_Sprite.size())) ShowSprite(List_Sprite[static_cast<size_t>(c - 1)]);
}

void RingPanel::Animation_Idle() {
    engine::SpriteAnimation* anim = SpriteAnim.Get();
    const int c = static_cast<int>(m_Color);
    if (!anim) return;
    if (c < 1 || c > static_cast<int>(List_IdleFrameInfo.size()) || List_IdleFrameInfo[static_cast<size_t>(c - 1)].empty()) {
        engine::LogError("Fly animation err: no idle frames for colour " + std::to_string(c));
        return;
    }
    anim->framesPerSecond = 5;
    anim->loop = true;
    anim->SetFrames(List_IdleFrameInfo[static_cast<size_t>(c - 1)]);
    anim->Play();
}

void RingPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    // The cell goes in as a Ref because the routine outlives this call.
    StartRoutine(Co_ItemCombine(engine::Ref<Board>(arroundRoot)));
    if (Complete) Complete(true, this);
}

engine::Routine RingPanel::Co_ItemCombine(engine::Ref<Board> arroundRoot) {
    engine::Ref<Board> cell(m_Board.Get());
    Board* ring = cell.Get();
    Board* from = arroundRoot.Get();
    // Nothing is marked yet, so leaving here needs no clean-up.
    if (!ring || !from || !from->m_Item) co_return;
    // Stays set over the whole wait and is cleared only once the line piece is in place.
    ring->m_ItemBrusting = true;
    ring->ItemDrop(from, false);
    // A cell that is gone also ends the wait; otherwise the routine would never resume. That is
    // why the pointer is read again afterwards.
    const auto arrived = [cell] { return !cell || !cell->m_DropAnim; };
    co_await engine::WaitUntil(arrived);
    ring = cell.Get();
    if (!ring) co_return;
    if (EffectManager* fx = EffectManager::Instance()) fx->ItemChangeEffect(ring->GetBoardPos());
    SoundManager::Instance()->PlayEffect("tm", false, 1);
    // The draw is 0 or 1, so both directions are equally likely.
    const ItemType line = engine::Random::Range(0, 2) == 0 ? ItemType::Line_X : ItemType::Line_Y;
    ring->GenItem(line, m_Color, 0, false, false, false);
    // The score popup adds the ring's score to the stage's.
    if (MatchManager* mgr = MatchManager::Instance()) mgr->ScoreTextShow(DestoryScore, ring, m_Color);
    ring->m_MatchingCheck = true;
    ring->m_ItemBrusting = false;
    // Last: this returns the ring to the pool, which ends this routine.
    ring->PanelDestroy(this);
}
