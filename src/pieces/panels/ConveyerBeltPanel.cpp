/*
 * Carries pieces along a belt one cell at a time and sets the look of each belt cell. A turn has
 * two phases: ConveyerBeltInItSetting first parks the pieces in CoveyerItem, then ConveyerBeltMove
 * lets each cell take the piece parked in the cell before it. All cells must be parked before any
 * moves, or a cell could overwrite a piece not yet handed on. The start cell makes a copy of the
 * piece parked at EndBoard, while the end cell slides the original out and destroys it, so the
 * piece seems to go round.
 */
#include "pieces/panels/ConveyerBeltPanel.h"

#include "board/Board.h"
#include "board/Extensions.h"
#include "board/MatchDefine.h"
#include "board/SpriteView.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "pieces/items/Item.h"
#include "pieces/items/JellyMon.h"

#include <cstdlib>

engine::Vec3 ConveyerBeltPanel::SideOffset(ConveyerBeltDir dir) {
    switch (dir) {
    case ConveyerBeltDir::Left: return {-MatchDefine::BoardWidth, 0, 0};
    case ConveyerBeltDir::Top: return {0, MatchDefine::BoardHeight, 0};
    case ConveyerBeltDir::Right: return {MatchDefine::BoardWidth, 0, 0};
    case ConveyerBeltDir::Bottom: return {0, -MatchDefine::BoardHeight, 0};
    }
    return {};
}

// The z offset of pieces sliding through an open end. LookSetting puts the mask 0.04 further along
// z: for a left opening the piece is at 0.06 and the mask at 0.10.
float ConveyerBeltPanel::SideDepth(ConveyerBeltDir dir) {
    return dir == ConveyerBeltDir::Left || dir == ConveyerBeltDir::Top ? 0.06f : 0.11f;
}

void ConveyerBeltPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, std::string());
    // Cleared here, so EndBoard has to be set after Init; until then the start cell brings nothing
    // in.
    EndBoard.Reset();
    std::string error;
    const auto info = ConveyerBeltInfo::Parse(addInfo, &error);
    // A record that cannot be parsed is logged and replaced by a default one, so the look can
    // still be set; m_HasInfo tells the two cases apart.
    m_HasInfo = info.has_value();
    if (!info) {
        const std::string where = board ? std::to_string(board->X()) + ":" + std::to_string(board->Y()) : "?";
        engine::LogError("ConveyerBelt at " + where + ": addData is no belt record (" + error + "); skipped");
        m_ConveyerBeltInfo = ConveyerBeltInfo{};
    } else {
        m_ConveyerBeltInfo = *info;
    }
    LookSetting();
}

void ConveyerBeltPanel::LookSetting() {
    for (auto* r : {m_Active_1_1.Get(), m_Active_1_2.Get(), m_Active_2_1.Get()})
        if (r) r->gameObject().SetActive(false);
    const ConveyerBeltInfo& info = m_ConveyerBeltInfo;
    const int in = static_cast<int>(info.Dir_In);
    const int out = static_cast<int>(info.Dir_Out);
    // The belt's sprite (with its arrows) turns; the mask and the particle are placed apart.
    engine::SpriteRenderer* sprite = m_SpriteRender.Get();
    engine::Vec3 angles;
    // Opposite sides are taken to be two apart in the direction values, whichever way the belt
    // runs; any other difference is drawn as a corner.
    if (std::abs(in - out) == 2) {
        isStraight = true;
        if (!List_Sprite.empty()) ShowSprite(List_Sprite[0]);
        angles = {0, 0, -90.0f * in};
    } else {
        isStraight = false;
        if (List_Sprite.size() > 1) ShowSprite(List_Sprite[1]);
        // One corner sprite serves both senses of turning. When Dir_In follows Dir_Out it is only
        // rotated; otherwise it is flipped about x, which reverses the sense of the z turn and so
        // changes the sign of the angle.
        angles = Extensions::Next(info.Dir_Out) == info.Dir_In ? engine::Vec3(0, 0, -90.0f * in)
                                                                : engine::Vec3(180, 0, 90.0f * in);
    }
    if (sprite) sprite->transform().SetLocalEulerAngles(angles);
    Board* cell = m_Board.Get();
    const engine::Vec3 at = cell ? cell->GetBoardPos() : transform().position();
    const bool mid = info.Type == ConveyerBeltType::Mid;
    // The side where the belt meets the outside: the entry of a start cell, the exit of an end
    // cell. A middle cell has none, so its mask and particle stay hidden.
    const ConveyerBeltDir open = info.Type == ConveyerBeltType::Start ? info.Dir_In : info.Dir_Out;
    if (engine::GameObject* mask = m_Mask.Get()) {
        mask->SetActive(!mid);
        if (!mid)
            mask->transform().SetPosition(at + engine::Vec3(-0.36f, -0.36f, 0) + SideOffset(open) +
                                          engine::Vec3(0, 0, SideDepth(open) + 0.04f));
    }
    if (engine::GameObject* particle = m_Particle.Get()) {
        particle->SetActive(!mid);
        if (!mid) {
            // Indexed by direction, a quarter turn back per step: 270 is the same turn as -90.
            static constexpr float kAngle[] = {0, 270, 180, 90};
            // Half a cell toward the open side, which is the edge of the belt cell.
            particle->transform().SetPosition(at + SideOffset(open) * 0.5f + engine::Vec3(0, 0, -0.2f));
            particle->transform().SetLocalEulerAngles({0, 0, kAngle[static_cast<int>(open)]});
        }
    }
}

void ConveyerBeltPanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    // A burst never wears a belt down; the answer is that nothing was hit.
    if (Complete) Complete(false, this);
}

void ConveyerBeltPanel::SetArrow(bool onoff) {
    // A straight cell has two arrow sprites and a corner one, so isStraight must be set by
    // LookSetting before this runs.
    if (isStraight) {
        for (auto* r : {m_Active_1_1.Get(), m_Active_1_2.Get()})
            if (r) r->gameObject().SetActive(onoff);
    } else if (engine::SpriteRenderer* r = m_Active_2_1.Get()) {
        r->gameObject().SetActive(onoff);
    }
}

void ConveyerBeltPanel::ConveyerBeltStop() { SetArrow(false); }

Board* ConveyerBeltPanel::PreviousBoard() const {
    Board* cell = m_Board.Get();
    // The start cell has no predecessor; its piece comes from EndBoard.
    if (!cell || m_ConveyerBeltInfo.Type == ConveyerBeltType::Start) return nullptr;
    switch (m_ConveyerBeltInfo.Dir_In) {
    case ConveyerBeltDir::Left: return cell->Left();
    case ConveyerBeltDir::Top: return cell->Top();
    case ConveyerBeltDir::Right: return cell->Right();
    case ConveyerBeltDir::Bottom: return cell->Bottom();
    }
    return nullptr;
}

void ConveyerBeltPanel::ConveyerBeltInItSetting() {
    if (Board* cell = m_Board.Get()) {
        // The piece moves to the parking place and m_Item is emptied, so a cell that receives
        // nothing this turn ends up empty. The piece's own m_Board changes only when another cell
        // takes it.
        cell->CoveyerItem = cell->m_Item;
        cell->m_Item.Reset();
    }
    SetArrow(true);
}

void ConveyerBeltPanel::ConveyerBeltMove(Action Complete) {
    switch (m_ConveyerBeltInfo.Type) {
    case ConveyerBeltType::Start: ConveyerBeltMove_Start(std::move(Complete)); break;
    case ConveyerBeltType::Mid: ConveyerBeltMove_Mid(std::move(Complete)); break;
    case ConveyerBeltType::End: ConveyerBeltMove_End(std::move(Complete)); break;
    }
}

// A slide at the belt's speed. The arrival runs however the tween ends (a piece taken back
// by the pool mid-slide kills it), so no move is left waiting.
void ConveyerBeltPanel::Slide(Item* piece, engine::Vec3 to, Action onArrive) {
    // The flag is shared by the copies of `arrive` held by both callbacks, so a tween that
    // completes and is then killed reports only one arrival.
    auto done = std::make_shared<bool>(false);
    auto arrive = [done, onArrive] {
        if (*done) return;
        *done = true;
        if (onArrive) onArrive();
    };
    // With SetSpeedBased the third argument is a speed and not a duration, so longer ways take
    // longer.
    engine::DOMove(piece->transform(), to, ConveyerBeltSpeed)
        .SetSpeedBased(true)
        .SetEase(ConveyerBeltEase)
        .OnComplete(arrive)
        .OnKill(arrive);
}

void ConveyerBeltPanel::ConveyerBeltMove_Start(Action Complete) {
    Board* cell = m_Board.Get();
    Board* end = EndBoard.Get();
    Item* wrapped = end ? end->CoveyerItem.Get() : nullptr;
    // Nothing to bring in still reports completion, so the caller can wait for each cell alike.
    if (!cell || !wrapped) {
        if (Complete) Complete();
        return;
    }
    // A new piece with the same kind, colour and value enters here, because the original is still
    // needed for its slide out of the end cell.
    Item* copy = cell->GenItem(wrapped->m_ItemType, wrapped->m_Color, wrapped->m_Value, false, false, true);
    if (!copy) {
        if (Complete) Complete();
        return;
    }
    // A jelly monster goes round with what it has eaten.
    if (auto* monster = dynamic_cast<JellyMon*>(copy))
        if (auto* before = dynamic_cast<JellyMon*>(wrapped)) monster->CopyJellyMon(before->m_EatCnt);
    const float d = SideDepth(m_ConveyerBeltInfo.Dir_In);
    const engine::Vec3 at = cell->GetBoardPos();
    // The copy starts one cell outside the entry. For a left entry that is one BoardWidth to the
    // left at depth 0.06, and it slides in at that same depth.
    copy->transform().SetPosition(at + SideOffset(m_ConveyerBeltInfo.Dir_In) + engine::Vec3(0, 0, d));
    engine::Ref<Item> piece(copy);
    engine::Ref<Board> where(cell);
    Slide(copy, at + engine::Vec3(0, 0, d), [piece, where, Complete] {
        // Setting the exact cell position also removes the depth offset used for the slide.
        if (Item* p = piece.Get(); p && where) p->transform().SetPosition(where->GetBoardPos());
        if (Board* b = where.Get()) b->m_MatchingCheck = true;
        if (Complete) Complete();
    });
}

void ConveyerBeltPanel::ConveyerBeltMove_Mid(Action Complete) {
    Board* cell = m_Board.Get();
    Board* prev = PreviousBoard();
    Item* moving = prev ? prev->CoveyerItem.Get() : nullptr;
    if (!cell || !moving) {
        if (Complete) Complete();
        return;
    }
    // The cell owns the piece before the slide starts; only its picture is still on the way.
    cell->m_Item = moving;
    moving->m_Board = cell;
    engine::Ref<Item> piece(moving);
    engine::Ref<Board> where(cell);
    Slide(moving, cell->GetBoardPos(), [piece, where, Complete] {
        if (Item* p = piece.Get(); p && where) p->transform().SetPosition(where->GetBoardPos());
        if (Board* b = where.Get()) b->m_MatchingCheck = true;
        if (Complete) Complete();
    });
}

// Runs two slides: the previous cell's piece comes in and this cell's parked piece goes out.
// Complete follows the outgoing one, while m_DropAnim tracks the incoming one.
void ConveyerBeltPanel::ConveyerBeltMove_End(Action Complete) {
    Board* cell = m_Board.Get();
    if (!cell) {
        if (Complete) Complete();
        return;
    }
    const float d = SideDepth(m_ConveyerBeltInfo.Dir_Out);
    const engine::Vec3 at = cell->GetBoardPos();
    Board* prev = PreviousBoard();
    if (Item* incoming = prev ? prev->CoveyerItem.Get() : nullptr) {
        cell->m_Item = incoming;
        incoming->m_Board = cell;
        engine::Vec3 p = incoming->transform().position();
        // Shifted to the depth of the slide's target, so that the piece keeps one depth all the
        // way.
        incoming->transform().SetPosition({p.x, p.y, p.z + d});
        // The cell counts as receiving until the piece is in, so the turn waits for it.
        cell->m_DropAnim = true;
        engine::Ref<Item> piece(incoming);
        engine::Ref<Board> where(cell);
        Slide(incoming, at + engine::Vec3(0, 0, d), [piece, where] {
            Board* b = where.Get();
            if (!b) return;
            if (Item* it = piece.Get()) it->transform().SetPosition(b->GetBoardPos());
            b->m_DropAnim = false;
            b->m_MatchingCheck = true;
        });
    }
    Item* outgoing = cell->CoveyerItem.Get();
    // With no piece to send out, Complete runs at once even if the incoming piece is still
    // sliding; m_DropAnim stays set until it lands.
    if (!outgoing) {
        if (Complete) Complete();
        return;
    }
    engine::Vec3 p = outgoing->transform().position();
    outgoing->transform().SetPosition({p.x, p.y, p.z + d});
    engine::Ref<Item> piece(outgoing);
    // The target is one cell beyond the exit. The original is destroyed on arrival there, and the
    // copy made by the start cell takes its place on the belt.
    Slide(outgoing, at + SideOffset(m_ConveyerBeltInfo.Dir_Out) + engine::Vec3(0, 0, d), [piece, Complete] {
        if (Item* it = piece.Get()) it->Destroy();
        if (Complete) Complete();
    });
}
