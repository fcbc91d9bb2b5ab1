/*
 * Each time it is enabled, works out the world heights of the used board's upper and lower edges
 * and sets one cover against each, going from the match camera's space to the UI camera's.
 */
#include "ui/ingame/UIBlock.h"

#include "board/MatchDefine.h"
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"

namespace {
constexpr float kCell = MatchDefine::BoardHeight;
constexpr float kHalfCell = kCell * 0.5f;

void Place(engine::UISprite* sprite, float boardWorldY, float halfHeightSign) {
    GameManager* gm = GameManager::Instance();
    if (!sprite || !gm || !gm->MatchCamera || !gm->UICamera) return;
    const engine::Vec3 ui = engine::Camera::Convert(*gm->MatchCamera, *gm->UICamera, {0, boardWorldY, 0});
    engine::Transform& t = sprite->transform();
    t.SetPosition({ui.x, ui.y, 0});
    engine::Vec3 local = t.localPosition();
    // The sprite's centre is on the edge at this point; half its height moves it clear, up for +1
    // and down for -1.
    local.y += halfHeightSign * sprite->height * 0.5f;
    t.SetLocalPosition(local);
}
} // namespace

void UIBlock::OnEnable() {
    MatchManager* match = MatchManager::Instance();
    if (!match || !match->GameField) return;
    const float boardY = match->GameField->transform().position().y;
    // The field's y is the middle of the first row. With y 0, a cell of 1 and two empty rows, the
    // edge is 0 + 0.5 - 2 = -1.5.
    const float top = boardY + kHalfCell - kCell * match->TopEmptyCnt;
    const float bottom = boardY + kHalfCell - kCell * MatchDefine::MaxY + kCell * match->BottomEmptyCnt;
    Place(Top_spr, top, +1);
    Place(Bottom_spr, bottom, -1);
}
