#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

// A world-map backdrop: each time it is shown its sprite (a sprite renderer or a UI sprite
// on the same object) shows the first of m_ListBG and its scale becomes _size.
class Background : public engine::Component {
public:
    std::vector<std::string> m_ListBG;
    engine::Ref<engine::Component> m_Renderer;
    engine::Vec3 _size{1.5f, 1.5f, 1.5f};

protected:
    void Awake() override;
    void OnEnable() override;
};
