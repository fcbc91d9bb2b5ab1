#pragma once
#include "effects/WorldObjectAnimation.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class SpriteRenderer;
class Transform;
class UISprite;
class UITweener;
} // namespace engine

// Replays the interface tweeners of its object on its sprites, shown for RepeatTime. With
// IsPublicObj it is a shared effect that decorations borrow by its object's name
// (AnimationManager::EffectActors). Without a tweener, or without any sprite, it does not run.
class MyTweenerActor : public WorldObjectAnimation {
public:
    bool IsPublicObj = false;
    std::vector<engine::Ref<engine::UITweener>> Tweeners;
    std::vector<engine::Ref<engine::SpriteRenderer>> Images;
    std::vector<engine::Ref<engine::UISprite>> Sprites;
    float RepeatTime = -1; // -1: taken from the first tweener at set-up
    float Size = 1;

    bool IsPlay() const override { return m_IsPlay; }
    void Actor() override;
    // Moves the effect under a decoration's pivot: at its origin, upright, scale one.
    void PlaceUnder(engine::Transform& parent);

protected:
    void Setup() override;

private:
    engine::Routine Run(int run);
    void ShowSprites(bool on);
    void EnableTweeners(bool on, bool reset);
};
