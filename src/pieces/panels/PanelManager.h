#pragma once
#include "board/Manager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "pieces/panels/PanelObj.h"

#include <map>
#include <vector>

class Panel;

// The table of panel templates, one per kind.
class PanelManager : public Manager<PanelManager> {
public:
    std::vector<PanelObj> List_Panel;
    std::map<PanelType, Panel*> Dic_PanelInfo;

    // A pooled instance of the kind's template under the cell; none for a kind without a row.
    engine::GameObject* CreatePanel(PanelType type, engine::Transform* parentBoard);
    Panel* GetPanelInfo(PanelType type) const;

protected:
};
