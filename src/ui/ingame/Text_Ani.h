#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <vector>

// A text notice over the board (the shuffle notice is entry 6); it returns to the pool 2 s
// after it was shown.
class Text_Ani : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.0f;
    std::vector<engine::Ref<engine::GameObject>> text_spr;
    engine::Ref<engine::GameObject> sel_spr;

    void SetTextAni(int index);
    void Restore();

protected:
    void Awake() override;
};
