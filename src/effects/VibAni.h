#pragma once
#include "engine/Component.h"

// A marker the world map's scene data carries on vibrating decorations; it does nothing.
class VibAni : public engine::Component {};
