#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

// Reveals its list of objects one after another, m_DelayTime apart, each time it is shown,
// and hides them all again when it is hidden. The list is scene data: fill it before the
// object is first active (hand it to AddComponent, or build under an inactive parent), as
// the objects are hidden when the component is created. Missing entries are skipped.
class ObjectControl : public engine::Component {
public:
    static constexpr float m_DelayTime = 0.1f;
    std::vector<engine::Ref<engine::GameObject>> m_ListObj;

    ObjectControl() = default;
    explicit ObjectControl(std::vector<engine::Ref<engine::GameObject>> list) : m_ListObj(std::move(list)) {}

    engine::Routine Co_Active();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideAll();
};
