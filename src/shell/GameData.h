#pragma once
#include "shell/SSD.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The player record. Whoever changes a field writes it to the encrypted store at once under
// the field's key; LoadData_PlayerPrefs reads every field, SaveData_PlayerPrefs writes every
// field (after a restore). Stage records live in the store only, one key per stage.
class GameData {
public:
    std::map<int, int> BestStars; // stage -> best stars, filled on demand
    std::string BestStartData;    // one digit per stage from stage 1
    int MyGold = 0;
    int MyStar = 0;
    int MyRewardStar = 0;
    int MyRewardStarIndex = 0;
    std::vector<int> MyItemCnt;
    int CurrentPart = 0;
    int CurrentStage = 0;
    int NowMissionLevel = 0;
    bool GamePlayFirst = false;
    bool LoginChk = false;
    std::string DisplayName;
    int FreeRewardnowindex = 0;
    bool RateRecodeChk = false;
    int RateRecodeIndex = 0;
    bool sharechk = false;
    bool BeforeSuperSale = false;
    int AcvStageIndex = 0;
    int AcvStarIndex = 0;
    int AcvComboIndex = 0;
    int AcvScoreIndex = 0;
    int AcvPvpIndex = 0;
    int MyBestScore = 0;
    int MyBestConsecutiveVictories = 0;
    bool isPVPTutorialCompleted = false;
    bool isPVPCharacterUpdated = false;
    int EquipCharacterIndex = 0;
    int64_t CharacterInventory = 0;
    int WinCount = 0;
    int PVPPlayCount = 0;
    int PVPStemina = 0;
    bool Bg_Snd = false;
    bool Effect_Snd = false;
    int Notification = 0;
    int HotTimeDay = 0;
    bool HotTimeHour1 = false;
    bool HotTimeHour2 = false;
    bool HotTimeHour3 = false;
    bool ItemTutorial1 = false;
    bool ItemTutorial2 = false;
    bool ItemTutorial3 = false;
    bool isUsedFacebookCoupon = false;

    // Where the numbers the record needs from other screens come from: the number of
    // stages in the world data (rebuilding BestStartData from the stage records) and the
    // world map's current stage (how far BestStartData reaches). Unset, they read as the
    // record's own progress.
    static std::function<int()> WorldStageCount;
    static std::function<int()> MapCurrentStage;

    // Characters a record can own and equip (bits 0..7 of CharacterInventory).
    static constexpr int CharacterCount = 8;
    // 0 to 5: the special stages of a part cleared (5 is the reward's turn).
    static constexpr int MissionLevelCount = 6;

    void LoadData_PlayerPrefs(bool isGoogleSave);
    // Table sizes that the record's positions must stay inside; 0 is a table that did not
    // load, which leaves its position alone.
    struct IndexLimits {
        int starRewardRows = 0;
        int freeRewardRows = 0;
    };
    // A position outside its table (a damaged or foreign record) logs and reads as 0; the
    // store keeps its value until the field is next written.
    void ValidateIndices(const IndexLimits& limits);
    // Every stored field under its store key.
    nlohmann::ordered_json StoreJson() const;
    void SaveData_PlayerPrefs(bool isGoogleLoad);

    bool GetHasCharacter(int idx);
    void SetHasCharacter(int idx, bool value);

    // The stored record of a stage, or a new zeroed one (not stored) when there is none or
    // it does not read.
    SSD SSD_GetData(int stage);
    std::optional<SSD> SSD_Load(int stage);
    void SSD_Save(int stage, const SSD& sd);
    int SSD_TotalPlayCnt_Plus(int stage);
    int SSD_TotalClearCnt_Plus(int stage);
    int SSD_TotalFailCnt_Plus(int stage);

    int GetBestStarCount(int stage);
    // The best never falls; unless isGoogleLoad, BestStartData is rebuilt and stored.
    void SetBestStarCount(int stage, int starCount, bool isGoogleLoad);

    std::string SSDKey(int stage) const { return sd_key + std::to_string(stage); }

private:
    std::string sd_key = "SSD_";
};

// The saved-game and backup form: one member per public field, named as the field.
void to_json(nlohmann::ordered_json& j, const GameData& v);
void from_json(const nlohmann::ordered_json& j, GameData& v);
