/*
 * Measures kIntroSeconds from Start in unscaled time, then loads the "logo" scene, with loading_
 * preventing a second request.
 */
#include "shell/GoogleLogo.h"

#include "engine/Engine.h"
#include "engine/Time.h"

void GoogleLogo::Start() { Starttime = static_cast<float>(engine::Time::unscaledTime); }

void GoogleLogo::Update() {
    if (loading_ || static_cast<float>(engine::Time::unscaledTime) - Starttime <= kIntroSeconds) return;
    loading_ = true;
    engine::Engine::Current().LoadScene("logo");
}
