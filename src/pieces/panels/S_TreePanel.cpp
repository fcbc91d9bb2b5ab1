/*
 * Takes one from Defence per hit, shows the matching picture and effects, and on the last hit puts
 * a drawn piece on the cell before answering the caller. S_TreeItemCreate chooses the weight row
 * from the stage data and rolls a number below that row's total; Draw turns the number into a
 * column, and kColumns turns the column into a piece. So kColumns has to follow the column order
 * of the weight table. The table is loaded on first need and kept on the item manager, where the
 * trees share it.
 */
#include "pieces/panels/S_TreePanel.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "pieces/items/ItemManager.h"
#include "stages/DataManager.h"
#include "stages/MissionManager.h"
#include "stages/S_TreeData.h"
#include "stages/Stage.h"

namespace {
// The pieces of the weight columns, in column order.
const S_TreePanel::Outcome kColumns[S_TreeData::ColumnCount] = {
    {ItemType::Normal, ColorType::Rnd},    {ItemType::Line_X, ColorType::Rnd},   {ItemType::Line_Y, ColorType::Rnd},
    {ItemType::Line_C, ColorType::Rnd},    {ItemType::Bomb, ColorType::Rnd},     {ItemType::Rainbow, ColorType::None},
    {ItemType::Donut, ColorType::None},    {ItemType::Spiral, ColorType::None},  {ItemType::JellyBear, ColorType::Rnd},
    {ItemType::TimeBomb, ColorType::Rnd},  {ItemType::Mystery, ColorType::Rnd},  {ItemType::Chameleon, ColorType::Rnd},
    {ItemType::JellyMon, ColorType::Rnd},  {ItemType::Ghost, ColorType::None},   {ItemType::Key, ColorType::Rnd},
};
} // namespace

void S_TreePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(Defence);
}

void S_TreePanel::Brust(Board* arroundRoot, CompleteFn Complete) {
    Defence -= 1;
    SetSprite(Defence);
    if (Board* cell = m_Board.Get(); cell && EffectManager::Instance()) {
        // Effect numbers by hits left: 5 and 6 while two or more remain, 2, 3 and 4 when one
        // remains, and effect 0 three times on the last hit.
        static const std::vector<int> kNone = {0, 0, 0}, kOne = {2, 3, 4}, kMore = {5, 6};
        for (int index : Defence <= 0 ? kNone : Defence == 1 ? kOne : kMore)
            EffectManager::Instance()->S_TreeEffect(cell->GetBoardPos(), index);
    }
    SoundManager::Instance()->PlayEffect("coinbox_destroy", false, 1);
    if (Defence <= 0) S_TreeItemCreate();
    if (Complete) Complete(true, this);
}

void S_TreePanel::MissionApply() {
    if (MissionManager* mm = MissionManager::Instance())
        mm->MissionApply(&gameObject(), MissionType::OrderN, MissionKind::S_Tree, 1);
}

// Adds up the weights until the sum passes r. With weights 50, 30, 20 and r = 50, the first sum
// (50) does not pass but the second (80) does, so column 1, Line_X, is drawn. A column of weight 0
// cannot be drawn.
S_TreePanel::Outcome S_TreePanel::Draw(const S_TreeData& data, int row, int r) {
    if (row >= 0 && row < static_cast<int>(data.List_Prob.size())) {
        const auto& weights = data.List_Prob[static_cast<size_t>(row)];
        int sum = 0;
        for (int c = 0; c < S_TreeData::ColumnCount && c < static_cast<int>(weights.size()); ++c) {
            sum += weights[static_cast<size_t>(c)];
            if (sum > r) return kColumns[c];
        }
    }
    // Reached when the row does not exist or r is not below the sum of its weights.
    return {ItemType::Normal, ColorType::Rnd};
}

void S_TreePanel::S_TreeItemCreate() {
    Board* cell = m_Board.Get();
    MatchManager* mgr = MatchManager::Instance();
    ItemManager* im = ItemManager::Instance();
    if (!cell || !im) return;
    if (!im->m_S_TreeData) im->m_S_TreeData = DataManager::LoadSTreeData(0);
    const S_TreeData& data = *im->m_S_TreeData;
    // Without stage data the first row is used.
    const int row = mgr && mgr->m_CSD ? static_cast<int>(mgr->m_CSD->S_Tree_SettingType) : 0;
    int total = 0;
    if (row >= 0 && row < static_cast<int>(data.total.size())) total = data.total[static_cast<size_t>(row)];
    else engine::LogWarning("S_Tree setting " + std::to_string(row) + " has no weight row; the piece is plain");
    Outcome o = Draw(data, row, engine::Random::Range(0, total));
    // A kind without a template on this board comes out plain.
    if (!im->HasTemplate(o.type)) o = {ItemType::Normal, ColorType::Rnd};
    cell->GenItem(o.type, o.color, 0, false, false, false);
}
