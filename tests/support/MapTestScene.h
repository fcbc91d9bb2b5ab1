#pragma once
#include "support/MainTestScene.h"
#include "support/ScopedSettings.h"

#include <chrono>

class GameManager;
class Popup_Manager;

namespace testsupport {

// The world map of a returning player (3 stages cleared) at a quiet hour (no hot-time
// reward), with the stand-in ads ready and watched unless told otherwise.
class MapTestScene {
public:
    explicit MapTestScene(bool adsReady = true, int clearedStages = 3);

    MainTestScene& main() { return scene_; }
    engine::Engine& engine() { return scene_.engine(); }
    GameManager& gm() const { return scene_.gm(); }
    Popup_Manager& popups() const;
    // The wall clock moved on by `seconds`.
    void Advance(int seconds);
    // Steps until no ad plays and no popup opens, is open or closes (at most 10 s).
    bool Settle();
    // The frontmost popup's index, or -1.
    int Frontmost() const;

    static const std::chrono::system_clock::time_point kQuietHour;

private:
    ScopedSettings ads_;
    MainTestScene scene_;
    std::chrono::system_clock::time_point now_;
};

} // namespace testsupport
