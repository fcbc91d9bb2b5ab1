/*
 * Gives the panel kinds their common behaviour: set-up on a cell, sprite choice by a number from 1
 * up, loss of layers, goal reports and sounds. Derived kinds build on Init and LayerDown and
 * answer bursts through Complete.
 */
#include "pieces/panels/Panel.h"

#include "board/Board.h"
#include "board/CellStamp.h"
#include "board/MatchManager.h"
#include "board/SpriteView.h"
#include "effects/SoundManager.h"
#include "engine/render/SpriteRenderer.h"
#include "stages/MissionManager.h"
#include "ui/ingame/UI_ThreeMatch.h"

void Panel::Awake() { m_SpriteRender = SpriteView::Find(gameObject()); }
// A cell's panels decide whether it waits for a piece.
void Panel::OnDestroy() { CellStamp::BumpPanels(); }

Board* Panel::board() const { return m_Board.Get(); }

// Resets the state that belongs to one cell; flags, sprites and scores stay as the template set
// them, and addInfo is left to derived kinds.
void Panel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    SetVisible(true);
    m_Board = board;
    m_PanelType = type;
    Defence = def;
    Value = val;
    PanelDestoryTime = 0.25f;
}

// A kind without a hit of its own answers "no hit", so a burst that reaches it never waits.
void Panel::Brust(Board* arroundRoot, CompleteFn Complete) {
    if (Complete) Complete(false, this);
}

void Panel::SetSprite(int def) {
    // A number outside 1 to the list size keeps the current sprite, so LayerDown to 0 leaves the
    // last layer showing.
    if (def >= 1 && static_cast<int>(List_Sprite.size()) >= def) ShowSprite(List_Sprite[def - 1]);
}

void Panel::ShowSprite(const std::string& name) { SpriteView::Show(m_SpriteRender.Get(), name); }

void Panel::SetVisible(bool visible) {
    // Init comes through here, so the renderer is looked up if Awake has not set it yet.
    if (!m_SpriteRender) m_SpriteRender = SpriteView::Find(gameObject());
    SpriteView::SetVisible(m_SpriteRender.Get(), visible);
}

void Panel::OnTouchDown() {
    MatchManager* mgr = MatchManager::Instance();
    if (!mgr || mgr->m_StepType != StepType::Wait || mgr->m_TouchState != TouchState::CashItemUse) return;
    if (UI_ThreeMatch::Instance()) UI_ThreeMatch::Instance()->CashItemUse(m_Board.Get());
}

float Panel::Depth(PanelType type) {
    const int t = static_cast<int>(type);
    // Kind 5 gives 0.05 and kind -5 gives -0.55; kind 0 takes the second branch and gives -0.5.
    return t > 0 ? t / 100.0f : t / 100.0f - 0.5f;
}

engine::Vec3 Panel::CellPosition() const {
    Board* b = m_Board.Get();
    return b ? b->GetBoardPos() : transform().position();
}

void Panel::LayerDown() {
    Defence -= 1;
    SetSprite(Defence);
}

void Panel::ReportMission(MissionType type, MissionKind kind) {
    if (MissionManager* m = MissionManager::Instance()) m->MissionApply(&gameObject(), type, kind, 1);
}

void Panel::PlaySound(const char* clip) { SoundManager::Instance()->PlayEffect(clip, false, 1); }
