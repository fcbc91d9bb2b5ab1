/*
 * Shows the first logo for 0.9 seconds and the second for 0.1, then loads the main scene.
 */
#include "shell/Splash.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "shell/tempUtility.h"

void Splash::Awake() {
    const int width = engine::Screen::width();
    // Multiplied before dividing, since 16 / 9 alone is 1 in integers: a width of 540 gives 960.
    engine::Screen::SetSize(width, width * 16 / 9);
}

void Splash::Start() {
    tempUtility::Instance().setLoadingTimeStart(static_cast<float>(engine::Time::time));
    if (googlelogo) googlelogo->SetActive(true);
    if (companylogo) companylogo->SetActive(false);
    StartRoutine(CO_Logos());
}

engine::Routine Splash::CO_Logos() {
    co_await engine::WaitSeconds(0.9f);
    if (googlelogo) googlelogo->SetActive(false);
    if (companylogo) companylogo->SetActive(true);
    co_await engine::WaitSeconds(0.1f);
    engine::Engine::Current().LoadScene("Threematch");
}

// Goes to the main scene without switching logos.
engine::Routine Splash::IOSStart() {
    co_await engine::WaitSeconds(0.1f);
    engine::Engine::Current().LoadScene("Threematch");
}
