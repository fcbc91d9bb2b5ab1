#pragma once

// Pictures of the stage-end popups, drawn by code: the pause popup's switches ("icon_sound",
// "icon_sound_off", "icon_bgm", "icon_bgm_off"), the gold coin and the gift box of the offers.
namespace EndIcons {
void Register();
inline constexpr const char* Coin = "ui_coin";
inline constexpr const char* Gift = "giftbox";
inline constexpr const char* Disc = "ui_disc"; // white, for tinting
} // namespace EndIcons
