/*
 * Puts a theme's gate picture on the sprite and sizes the sprite to it only when the library has
 * that picture; index 0 asks for "1_GateWay".
 */
#include "ui/meta/worldmap/gateway.h"

#include "engine/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UISprite.h"

std::string gateway::SpriteName(int index) { return std::to_string(index + 1) + "_GateWay"; }

void gateway::gatewaybgsetting(int index) {
    engine::UISprite* bg = gatewaybg.Get();
    if (!bg) return;
    const std::string name = SpriteName(index);
    bg->SetSprite(name);
    if (!engine::SpriteLibrary::Instance().Has(name)) {
        engine::LogWarning("gateway: no picture " + name);
        return;
    }
    bg->MakePixelPerfect();
}
