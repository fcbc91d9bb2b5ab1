#pragma once
#include "engine/tween/TweenHandle.h"

namespace engine {
class Component;
}

// The tweens a decoration's actor starts are named after the actor, so that disabling it
// stops its own moves (and only those) before it puts its object back. They are also counted
// apart: decorations loop for as long as their screen is up and wait for nobody, so whoever
// waits for the screen to be still (the headless driver) leaves them out.
namespace ActorTweens {
engine::TweenHandle Own(const engine::Component* actor, engine::TweenHandle tween);
void KillOwn(const engine::Component* actor);
// A move of the actor's object by dy from where it stands, whole units with snapping.
// How many of the actors' tweens are playing now.
int PlayingCount();
engine::TweenHandle MoveY(engine::Component* actor, float dy, float duration, bool snapping);
} // namespace ActorTweens
