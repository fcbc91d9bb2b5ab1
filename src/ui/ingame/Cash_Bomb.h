#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// The bomb booster's cut-scene: each time it comes out of the pool it restarts its picture's
// animation from its first frame.
class Cash_Bomb : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_bomb;

protected:
    void OnEnable() override;
};
