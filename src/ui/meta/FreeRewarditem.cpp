/*
 * Fills one schedule row from the table and highlights it when its index equals
 * FreeRewardnowindex; the widgets are supplied by the popup that creates the row.
 */
#include "ui/meta/FreeRewarditem.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "shell/GameManager.h"
#include "shell/TableDataManager.h"
#include "ui/meta/MetaSprites.h"

void FreeRewarditem::Init(int row) {
    // Rows are reused, so the highlight and the font size go back to normal first; otherwise a row
    // that was current at an earlier opening would stay marked.
    if (engine::GameObject* mark = nowreward.Get()) mark->SetActive(false);
    itemindex = row;
    engine::Label* number = listindex.Get();
    if (number) {
        number->SetText(std::to_string(row + 1));
        number->fontSize = kFont;
    }
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->m_GameData.FreeRewardnowindex == row) {
        if (engine::GameObject* mark = nowreward.Get()) mark->SetActive(true);
        if (number) number->fontSize = kCurrentFont;
    }
    rewardSetting(row);
}

void FreeRewarditem::rewardSetting(int row) {
    const auto& rows = TableDataManager::Instance()->m_FreeRewardlist;
    // An index outside the table leaves the picture and count untouched.
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    const FreeReward& r = rows[row];
    // The name is built from the kind: type 1 with kind 2 gives "item_02", type 0 with kind 2
    // gives "gold_02".
    if (r.type == 1) spriteName = "item_0" + std::to_string(r.kind);
    else if (r.type == 0) spriteName = "gold_0" + std::to_string(r.kind);
    if (engine::UISprite* s = rewarditem.Get(); s && !spriteName.empty()) s->SetSprite(MetaSprites::For(spriteName));
    if (engine::Label* count = rewarditemcount.Get()) count->SetText(std::to_string(r.reward));
}
