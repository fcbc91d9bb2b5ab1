#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class UITweener;
}

// Plays the interface tweeners of its object and, when disabled, rewinds them and (with
// usingDefault) puts the object back where, as large and as turned as it was when created.
class UITweenerResetter : public engine::Component {
public:
    bool usingDefault = true;
    engine::Vec3 defaultPosition{};
    engine::Vec3 defaultScale{};
    engine::Vec3 defaultRotation{};
    std::vector<engine::Ref<engine::UITweener>> Tweeners;

    void Play(bool withReset);

protected:
    void Awake() override;
    void OnDisable() override;
};
