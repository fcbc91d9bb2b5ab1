/*
 * Copies just the target's position each frame, so rotation and scale stay the object's own.
 */
#include "effects/Follow.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void Follow::Update() {
    if (engine::GameObject* target = FollowObj.Get()) transform().SetPosition(target->transform().position());
}
