/*
 * Groups compile-time constants under one class name; with a deleted constructor and only static
 * constexpr members it has no instance and no state, so a new value takes effect only in code that
 * is built again.
 */
#pragma once
#include <array>

// The game's tuning constants in one place; nothing changes them while the game runs.
// The rules that use a value live where the value is used.
class Config {
public:
    Config() = delete;

    static constexpr bool use_log = false;
    // The placement name of the advertising pop-up.
    static constexpr const char* ad_popup_placement = "popupspace";
    static constexpr int popup_general_index_one = 39;
    static constexpr int popup_general_index_two = 40;
    static constexpr int popup_remain_goldbox_stage_range = 5;

    // The amounts fall from s to d, and the maximum and minimum below repeat the two ends (0.1 and
    // 0.01). A change to the s or d amount has to be repeated there to keep them equal.
    static constexpr float character_grade_s = 0.1f;
    static constexpr float character_grade_a = 0.07f;
    static constexpr float character_grade_b = 0.04f;
    static constexpr float character_grade_c = 0.02f;
    static constexpr float character_grade_d = 0.01f;
    static constexpr float character_grade_maximum_amount = 0.1f;
    static constexpr float character_grade_minimum_amount = 0.01f;

    // {0} is the character's index; for the in-game one {1} is the animation type number.
    static constexpr const char* character_format_popup = "popup_character_{0}";
    // The separator before {0} differs between these templates, so one cannot be derived from
    // another: index 3 gives popup_5move_character3 here, but popup_character_3_1 for the icon.
    static constexpr const char* character_format_move_warning = "popup_5move_character{0}";
    static constexpr const char* character_format_icon = "popup_character_{0}_1";
    static constexpr const char* character_format_fail = "popup_fail_character{0}";
    static constexpr const char* character_format_result = "popup_result_character{0}";
    static constexpr const char* character_format_ingame = "character{0}_{1}";

    static constexpr int ghostplay_save_count = 10;

    static constexpr int stemina_refill_price = 500;
    // Equal to the capacity below, so a count that starts here starts full.
    // GameData::LoadData_PlayerPrefs writes the same 5 as a literal default for PVPStemina, so a
    // change here does not reach it.
    static constexpr int stemina_initial_count = 5;
    static constexpr int stemina_maximum_capacity = 5;
    static constexpr int stemina_refill_tick = 300;
    static constexpr int stemina_ad_refill_tick = 900;

    static constexpr bool pvp_available = true;
    static constexpr bool pvp_tutorial_available = false;
    static constexpr bool character_tutorial_available = false;
    static constexpr int pvp_minimum_stage = 20;
    static constexpr int pvp_map_count = 5;
    static constexpr int pvp_ghost_min_load_time = 0;
    static constexpr int pvp_character_start_hp = 200;
    static constexpr int pvp_AI_start_hp = 200;
    static constexpr float pvp_ingame_playtime = 60.0f;
    static constexpr float pvp_occupation_turntime = 20.0f;
    static constexpr float account_exchange_delay = 0.0f;
    static constexpr float match_start_delay = 3.0f;
    static constexpr int pvp_play_reward = 100;
    static constexpr int pvp_maximum_consecutive_victories = 10;
    static constexpr float pvp_occupation_reward_rate = 1.5f;
    static constexpr int pvp_occupation_turn_limit = 16;
    static constexpr int pvp_occupation_move_limit = 2;

    static constexpr int Boss_Battle_Reward = 300;
    static constexpr int Boss_TimeAttack_Reward = 400;
    static constexpr int Boss_Reversi_Reward = 500;
    static constexpr int Boss_Lose_Reward = 20;

    static constexpr float pvp_animation_scale_factor = 0.5f;

    static constexpr int adpresent_minimum_stage = 18;
    // The two values add up to 100; raising this one to 70 means lowering the other to 30 to keep
    // that sum.
    static constexpr int adpresent_item_count_prob_one = 65;
    static constexpr int adpresent_item_count_prob_two = 35;
    static constexpr int rewardbox_minimum_stage = 30;

    static constexpr std::array<int, 3> tutorial_item_unlock_stage = {9, 17, 26};
    // Holds the same stage as rewardbox_minimum_stage, but as a separate constant: moving one does
    // not move the other.
    static constexpr std::array<int, 1> rewardbox_display_stage = {30};
};
