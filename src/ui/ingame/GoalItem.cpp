/*
 * Draws one goal of a stage and switches it between two states: still to collect, with a number or
 * percentage shown, and met, with a check mark over a greyed picture. The child widgets are built
 * once in Awake; SetInfo then fills them for a goal, and later SetLabel calls move the display on
 * as the count changes. Picture names come from a static lookup that needs no instance.
 */
#include "ui/ingame/GoalItem.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupWidgets.h"

void GoalItem::Awake() {
    // The picture doubles as the "already built" mark, so a repeated call adds no second set of
    // widgets.
    if (m_Sprite) return;
    m_Sprite = PopupWidgets::AddSprite(transform(), "m_Sprite", "", {0, 6}, {56, 56}, 2);
    m_Label = PopupWidgets::AddLabel(transform(), "m_Label", "", {0, -30}, 22, 4);
    m_Check = PopupWidgets::AddSprite(transform(), "m_Check", PopupSprites::Check, {16, -22}, {30, 30}, 5);
    m_Check->gameObject().SetActive(false);
}

// The picture must be set before the label: SetSprite resets the tint to white, while SetLabel
// greys it when the count is already 0, so the reverse order would show a met goal in full colour.
// The second parameter is ignored.
void GoalItem::SetInfo(const MissionInfo& info, int) {
    m_Info = info;
    SetSprite(info.kind);
    if (m_Label) m_Label->gameObject().SetActive(true);
    if (m_Check) m_Check->gameObject().SetActive(false);
    SetLabel(info.count, false);
    transform().SetLocalPosition(m_LocalPos);
}

void GoalItem::SetSprite(MissionKind kind) {
    if (!m_Sprite) return;
    m_Sprite->SetSprite(GetMissionSpriteName(kind));
    m_Sprite->SetColor(engine::Color::white());
}

// With per set, the number is shown even at 0, as "0%", and the goal is not marked as met. Without
// it, 0 or a negative count means met: 3 shows "3", 0 hides the label and shows the check.
void GoalItem::SetLabel(int num, bool per) {
    if (num > 0 || per) {
        if (m_Label) {
            m_Label->gameObject().SetActive(true);
            m_Label->SetText(per ? std::to_string(num) + "%" : std::to_string(num));
        }
        if (m_Check) m_Check->gameObject().SetActive(false);
        return;
    }
    if (m_Label) m_Label->gameObject().SetActive(false);
    if (m_Check) m_Check->gameObject().SetActive(true);
    if (m_Sprite) m_Sprite->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
}

// Two runs of kinds are turned into numbered names by arithmetic, and the rest go through the
// switch. Kind 4 gives "item_04" and kind 33 gives "Food_03"; both runs stop at six, so the fixed
// leading zero always yields two digits.
std::string GoalItem::GetMissionSpriteName(MissionKind kind) {
    const int k = static_cast<int>(kind);
    if (k >= 1 && k <= 6) return "item_0" + std::to_string(k);
    if (k >= 31 && k <= 36) return "Food_0" + std::to_string(k - 30);
    switch (kind) {
    case MissionKind::Donut: return "item_donut";
    case MissionKind::Spiral: return "item_spiral";
    case MissionKind::Bread: return "panel_bread_01";
    case MissionKind::LollyCage: return "panel_lolly_cage_01";
    case MissionKind::IceCage: return "panel_ice_cage_01";
    case MissionKind::Cracker: return "panel_cracker_rnd";
    case MissionKind::Bottle: return "panel_bottle_02";
    case MissionKind::S_Tree: return "panel_s_tree_03";
    case MissionKind::Line: return "Mission_L";
    case MissionKind::Line_Line: return "Mission_LL";
    case MissionKind::Cross: return "Mission_C";
    case MissionKind::Cross_Line: return "Mission_LC";
    case MissionKind::Cross_Cross: return "Mission_CC";
    case MissionKind::Bomb: return "Mission_B";
    case MissionKind::Bomb_Line: return "Mission_LB";
    case MissionKind::Bomb_Cross: return "Mission_BC";
    case MissionKind::Bomb_Bomb: return "Mission_BB";
    case MissionKind::Rainbow: return "item_rainbow";
    case MissionKind::Rainbow_Line: return "Mission_LR";
    case MissionKind::Rainbow_Cross: return "Mission_CR";
    case MissionKind::Rainbow_Bomb: return "Mission_BR";
    case MissionKind::Rainbow_Rainbow: return "Mission_RR";
    case MissionKind::TimeBomb: return "Mission_TimeBomb";
    case MissionKind::Wafer: return "panel_wafer_01";
    case MissionKind::Bear: return "Mission_Bear";
    case MissionKind::IceCream: return "panel_icecream_01";
    case MissionKind::Jam: return "panel_jam";
    case MissionKind::Stele: return "panel_Stele";
    default: return "";
    }
}

std::string GoalItem::GetNormalSpriteName(ColorType kind) {
    const int k = static_cast<int>(kind);
    return k >= 1 && k <= 6 ? "item_0" + std::to_string(k) : "";
}
