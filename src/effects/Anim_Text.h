#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Animation;
class UISprite;
} // namespace engine

// A pooled animated sprite of the interface: SetSprite shows the named sprite at its pixel
// size, plays the object's clip once and gives the object back to the pool when the clip
// ends. Showing another sprite before then drops the earlier return.
class Anim_Text : public engine::Component {
public:
    engine::Ref<engine::UISprite> m_UISpr;
    engine::Ref<engine::Animation> m_Anim;

    Anim_Text();
    void SetSprite(const std::string& name);
    void Restore();

protected:
    void Awake() override;
    void OnDisable() override;
};
