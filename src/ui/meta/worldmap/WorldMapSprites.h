#pragma once

// The world map's pictures, drawn by code: backboards with the road, stage buttons, stars,
// goal icons, gates, gold boxes, clouds and the HUD's icons. The names are the ones the map's
// components ask for ("stage_bg_01", "stage_backboard_3", "2_GateWay", ...).
namespace WorldMapSprites {
inline constexpr const char* StageLocked = "stage_bg_01";
inline constexpr const char* StageOpen = "stage_bg_02";
inline constexpr const char* StarSlotCompleted = "star_blank_02";
inline constexpr const char* StarSlotOpen = "star_blank_03";
inline constexpr const char* Star = "star_on";
inline constexpr const char* Lock = "stage_lock";
inline constexpr const char* Highlight = "stage_select";
inline constexpr const char* PlayableMark = "stage_playable";
inline constexpr const char* ComingSoon = "stage_comingsoon";
inline constexpr const char* GoldBoxClosed = "goldbox_close";
inline constexpr const char* GoldBoxOpen = "goldbox_open";
inline constexpr const char* Cloud = "map_cloud";
inline constexpr const char* HudBar = "map_hud_bar";
inline constexpr const char* MenuBar = "map_menu_bar";
inline constexpr const char* GoldIcon = "icon_gold";
inline constexpr const char* StarIcon = "icon_star";
inline constexpr const char* RoundButton = "map_round_button";
inline constexpr const char* AchieveIcon = "icon_achieve";
inline constexpr const char* BreakBoard = "stage_break";
inline constexpr const char* TitleBack = "title_back";
inline constexpr const char* TitleLogo = "title_logo";
inline constexpr int RoundButtonSize = 76; // "map_round_button_76"
inline constexpr int PlayButtonSize = 96;
inline constexpr int GateThemes = 5;
inline constexpr int Backboards = 4;
inline constexpr int GoalIcons = 7; // "button0" .. "button6"
inline constexpr int BannerPictures = 2; // "ad_banner_0", "ad_banner_1"
// Registers them once per run (again after the sprite library was cleared).
void Register();
} // namespace WorldMapSprites
