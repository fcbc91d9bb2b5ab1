/*
 * Gives the sound code its clip names as compile-time strings: single constants for callers, and
 * the array All, which SoundManager::OnCreate walks to load clips and make one Sound for each
 * entry. The two are kept in step by hand: a constant whose text is not in All is not found, so
 * PlayEffect stays silent and PlayBGM, with music on, logs an error. The size 83 must match the
 * entries: an extra name does not compile, while a shortfall leaves null pointers at the end that
 * OnCreate would turn into strings.
 */
#pragma once
#include <array>

// The names of the game's sound clips. Music is played with PlayBGM, everything else with
// PlayEffect. Each name is a file under resources/Sound/ ("Sound/<name>.wav" or ".ogg"),
// rendered by tools/sounds/render.py; a designer may replace any one file.
class SoundClips {
public:
    // Music.
    static constexpr const char* BGM_Intro = "intro_bgm";
    static constexpr const char* BGM_Play_1 = "play_bgm1";
    static constexpr const char* BGM_Play_2 = "play_bgm2";
    static constexpr const char* BGM_PVP_1 = "pvpbgm1";
    static constexpr const char* BGM_PVP_2 = "pvpbgm2";
    static constexpr const char* BGM_Clear = "clear_bgm";
    // The last music name, at index 6 of All; the effects begin at index 7 with "4m".
    static constexpr const char* BGM_MoveHurryUp = "movehurryup";

    // Board, pieces and obstacles.
    static constexpr const char* Effect_4M = "4m";
    static constexpr const char* Effect_5M = "5m";
    static constexpr const char* Effect_6M = "6m";
    static constexpr const char* Effect_TM = "tm";
    static constexpr const char* Effect_Combo_1 = "combo1";
    static constexpr const char* Effect_Combo_2 = "combo2";
    // All goes on with "combo4", which has no constant, so it can be asked for by its text but not
    // by a name from this class.
    static constexpr const char* Effect_Combo_3 = "combo3";
    static constexpr const char* Effect_Block_Change = "blockchange";
    static constexpr const char* Effect_PopUp = "popup";
    static constexpr const char* Effect_Shuffle = "shuffle";
    static constexpr const char* Effect_Bonus_Time = "bonus_time";
    static constexpr const char* Effect_Move_Make = "move_make";
    // In All five names stand between "move_make" and this one: "drop", "line", "line_ready",
    // "bomb" and "bomb2". They load like the rest but have no constant.
    static constexpr const char* Effect_BigShot = "bigshot";
    static constexpr const char* Effect_Ice_Crush = "ice_crush";
    static constexpr const char* Effect_Cage_Destroy = "cage_destroy";
    static constexpr const char* Effect_Cage_Destroy_1 = "cage_destroy1";
    static constexpr const char* Effect_Bottle_Destroy = "bottle_destroy";
    static constexpr const char* Effect_Defense_Destroy = "defense_destroy";
    static constexpr const char* Effect_Cracker_Destroy = "cracker_destroy";
    static constexpr const char* Effect_CoinBox_Destroy = "coinbox_destroy";
    // Constant and clip text differ here. The text decides: it is the key in the manager's lookup
    // and the file name under Sound/, so renaming the constant changes no sound.
    static constexpr const char* Effect_Cre_Destroy2 = "cre_candy2";
    static constexpr const char* Effect_W_Crush = "w_crush";
    static constexpr const char* Effect_W_Crush_1 = "w_crush1";
    static constexpr const char* Effect_Slate_Find = "slate_find";
    static constexpr const char* Effect_Object_Down = "object_down";
    static constexpr const char* Effect_Jam = "jam";
    static constexpr const char* Effect_Jam_grows = "jam_grows";
    static constexpr const char* Effect_IceCream_Grows = "icecream_grows";
    static constexpr const char* Effect_IceCream_Removed = "icecream_removed";
    static constexpr const char* Effect_mcolor = "mcolor";
    // Callers must spell this identifier exactly as declared; the lookup sees just the text, which
    // has to equal an entry of All letter for letter.
    static constexpr const char* Effeect_magicbook_color_change = "magicbook_color_change";
    static constexpr const char* Effect_Bear_Jump = "bear_jump";
    static constexpr const char* Effect_Bear_Goal = "bear_goal";
    static constexpr const char* Effect_Sprial_Destory = "spiral_destroy";
    static constexpr const char* Effect_TimeBomb_Ticking = "timebomb_ticking";
    static constexpr const char* Effect_TimeBomb_Explode = "timebomb_explode";

    // Interface, meta screens and versus.
    static constexpr const char* Effect_Button_Click = "button_click";
    // Compare names by content, not by address: a constant and the equal literal in All need not
    // share storage. The manager does so by turning names into std::string.
    static constexpr const char* Effect_Coin = "coin";
    static constexpr const char* Effect_GameOver = "gameover";
    static constexpr const char* Effect_Star1_PopUp = "star1_popup";
    static constexpr const char* Effect_Star2_PopUp = "star2_popup";
    static constexpr const char* Effect_Star3_PopUp = "star3_popup";
    static constexpr const char* Effect_Star_C = "star_c";
    static constexpr const char* Effect_Bomb_In = "bomb_in";
    static constexpr const char* Effect_Bomb_On = "bomb_on";
    static constexpr const char* Effect_CountDown = "countdown";
    static constexpr const char* Effect_VSPop = "vspop";
    static constexpr const char* Effect_Pvp_Attack_1 = "pvpattack1";
    static constexpr const char* Effect_Pvp_Attack_3 = "pvpattack3";
    static constexpr const char* Effect_Pvp_Attack_4 = "pvpattack4";
    static constexpr const char* Effect_PVP_Win = "pvpwin";

    // Every clip the game plays, music first: the sound manager's clip list, in order.
    static constexpr std::array<const char*, 83> All = {
        "intro_bgm", "play_bgm1", "play_bgm2", "pvpbgm1", "pvpbgm2", "clear_bgm", "movehurryup",
        "4m", "5m", "6m", "tm", "combo1", "combo2", "combo3", "combo4", "blockchange", "popup", "shuffle",
        "bonus_time", "move_make", "drop", "line", "line_ready", "bomb", "bomb2", "bigshot", "combine",
        "lightning", "rainbow_rainbow", "butterfly_ready", "ice_crush", "cage_destroy", "cage_destroy1",
        "bottle_destroy", "defense_destroy", "cracker_destroy", "coinbox_destroy", "cre_candy2",
        "bigGemvar_destroy1", "bigGemvar_destroy2", "w_crush", "w_crush1", "slate_find", "object_down", "jam",
        "jam_grows", "icecream_grows", "icecream_removed", "mcolor", "magicbook_color_change", "bear_jump",
        "bear_goal", "bear_destroy", "jellymon_eat", "jellymon_jump", "spiral_destroy", "holycup_destroy",
        "timebomb_ticking", "timebomb_destroy", "timebomb_explode", "owl", "button_click", "buy", "coin",
        "reward", "gameover", "star1_popup", "star2_popup", "star3_popup", "star_c", "hiscore", "clear",
        "ClearGemvar", "play_click", "bomb_in", "bomb_on", "countdown", "vspop", "plus", "pvpattack1",
        "pvpattack3", "pvpattack4", "pvpwin"};
    // The first MusicCount entries of All, indexes 0 to 6, are the music. A new track has to go in
    // front of "4m", with this number and the array size raised by one, to 8 and 84.
    static constexpr int MusicCount = 7;
};
