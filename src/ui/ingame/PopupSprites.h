#pragma once

// The interface's own sprites, drawn by code: popup frames and ribbons, buttons, the dimmer,
// the score gauge and stars, booster icons and the goal pictures the stage screen names.
namespace PopupSprites {
void Register();
inline constexpr const char* White = "ui_white";
inline constexpr const char* Frame = "ui_popup_frame";
inline constexpr const char* Ribbon = "ui_popup_ribbon";
inline constexpr const char* ButtonGreen = "ui_button_green";
inline constexpr const char* ButtonBlue = "ui_button_blue";
inline constexpr const char* ButtonOrange = "ui_button_orange";
inline constexpr const char* Close = "ui_button_close";
inline constexpr const char* TopBar = "ui_top_bar";
inline constexpr const char* BottomBar = "ui_bottom_bar";
inline constexpr const char* GaugeBack = "ui_gauge_back";
inline constexpr const char* GaugeFill = "ui_gauge_fill";
inline constexpr const char* StarOff = "ui_star_off";
inline constexpr const char* StarOn = "ui_star_on";
inline constexpr const char* Check = "ui_check";
inline constexpr const char* Lock = "ui_lock";
inline constexpr const char* Plus = "ui_plus";
inline constexpr const char* Badge = "ui_badge";
inline constexpr const char* Sparkle = "ui_sparkle";
inline constexpr const char* Hammer = "ui_booster_hammer";
inline constexpr const char* Bomb = "ui_booster_bomb";
inline constexpr const char* Lightning = "ui_booster_lightning";
inline constexpr const char* Pause = "ui_pause";
} // namespace PopupSprites
