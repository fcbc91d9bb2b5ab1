#pragma once

// The banner ads. A stand-in: the banners are made hidden and nothing is drawn.
class AdMob_Manager {
public:
    AdMob_Manager() = delete;
    // Makes the top banner, the medium rectangle and the native ad, all hidden.
    static void Init_Banner();
    static bool bannerReady();
};
