/*
 * Looks up a panel kind in the template table, where the first row with that kind decides.
 * CreatePanel takes an instance from the pool, while GetPanelInfo hands out the template's own
 * component, not a panel on a cell.
 */
#include "pieces/panels/PanelManager.h"

#include "board/ObjectPool.h"
#include "pieces/panels/Panel.h"

engine::GameObject* PanelManager::CreatePanel(PanelType type, engine::Transform* parentBoard) {
    for (const auto& row : List_Panel) {
        if (row.m_PanelType != type) continue;
        engine::GameObject* tmpl = row.m_PanelObj.Get();
        if (!tmpl || !ObjectPool::Instance()) return nullptr;
        return ObjectPool::Instance()->GetObject(tmpl, parentBoard);
    }
    return nullptr;
}

Panel* PanelManager::GetPanelInfo(PanelType type) const {
    for (const auto& row : List_Panel)
        if (row.m_PanelType == type) return row.m_PanelObj ? row.m_PanelObj->GetComponent<Panel>() : nullptr;
    return nullptr;
}
