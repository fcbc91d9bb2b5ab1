/*
 * Finds the first component on its object that can hold a sprite, then sets that sprite and the
 * scale on every enable.
 */
#include "effects/Background.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteHolder.h"

void Background::Awake() {
    for (const auto& c : gameObject().components())
        if (dynamic_cast<engine::SpriteHolder*>(c.get())) {
            m_Renderer = engine::Ref<engine::Component>(c);
            break;
        }
}

void Background::OnEnable() {
    // The holder is stored as a plain Component, so it is cast again here. A missing holder and an
    // empty list give the same warning, and the scale is set either way.
    auto* holder = dynamic_cast<engine::SpriteHolder*>(m_Renderer.Get());
    if (holder && !m_ListBG.empty()) holder->SetSprite(m_ListBG.front());
    else engine::LogWarning("[Background] no sprite to show on " + gameObject().name());
    transform().SetLocalScale(_size);
}
