#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "stages/PanelType.h"

// One row of the panel template table.
struct PanelObj {
    PanelType m_PanelType = PanelType::Default_Full;
    engine::Ref<engine::GameObject> m_PanelObj;
};
