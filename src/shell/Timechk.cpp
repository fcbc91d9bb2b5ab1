/*
 * Keeps its game object alive across scene loads and records its start in unscaled time, which the
 * game's time scale does not affect.
 */
#include "shell/Timechk.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

Timechk* Timechk::instance = nullptr;

void Timechk::Awake() {
    gameObject().DontDestroyOnLoad();
    instance = this;
}

void Timechk::Start() { LogoTime = static_cast<float>(engine::Time::unscaledTime); }

void Timechk::OnDestroy() {
    // A later Awake may have replaced instance, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void Timechk::OnApplicationPause(bool paused) {
    if (!paused) return;
    isLoadingChek = false;
    engine::Log("TimeChk_Pause");
}

void Timechk::Destroy() { engine::GameObject::Destroy(&gameObject()); }
