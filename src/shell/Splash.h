#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

// The logo scene ("logo"): our studio's logo, then the company's, then the main scene.
class Splash : public engine::Component {
public:
    engine::Ref<engine::GameObject> googlelogo;
    engine::Ref<engine::GameObject> companylogo;
    engine::Ref<engine::GameObject> timechk;

    engine::Routine IOSStart();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine CO_Logos();
};
