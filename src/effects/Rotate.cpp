/*
 * Adds Speed times deltaTime to the local z angle each frame.
 */
#include "effects/Rotate.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void Rotate::Update() { transform().SetLocalRotationZ(transform().localRotationZ() + Speed * engine::Time::deltaTime); }
