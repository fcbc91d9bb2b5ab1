#pragma once

// Indices of the popup table (Popup_Manager) that screens push by number.
namespace PopupIndex {
inline constexpr int DailyReward = 0;
inline constexpr int Option = 1;
inline constexpr int Shop = 2;
inline constexpr int HowToPlay = 5;
inline constexpr int GameCenter = 10;
inline constexpr int Gate = 11;
inline constexpr int Quit = 13;
inline constexpr int Result = 18;
inline constexpr int SpecialMission = 26;
inline constexpr int MissionReward = 27;
inline constexpr int Language = 32;
inline constexpr int Notice = 33;
inline constexpr int FreeRewardList = 34;
inline constexpr int OneButton = 39; // the one-button popup, also the gold popup
inline constexpr int TwoButton = 40; // the two-button popup, also the offer popup
inline constexpr int Boss = 46;
} // namespace PopupIndex
