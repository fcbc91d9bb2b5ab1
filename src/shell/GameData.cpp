/*
 * Moves the player record between its fields in memory, the key-value store behind
 * SecurityPlayerPrefs, and JSON. VisitStoredFields is the key list shared by SaveData_PlayerPrefs
 * and StoreJson, while LoadData_PlayerPrefs, to_json and from_json each spell out their own, so a
 * new field has to be added in several places. Stage records pass through the SSD methods, one
 * store key per stage. Best stars also live in the BestStars map, which answers queries, and in
 * the digit string BestStartData, which SetBestStarCount rebuilds from that map.
 */
#include "shell/GameData.h"

#include "engine/Log.h"
#include "engine/Saturating.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "stages/DataManager.h"
#include "stages/JsonFields.h"

#include <algorithm>

using Prefs = SecurityPlayerPrefs;

// Both hooks are tested before use, because calling an empty std::function throws
// std::bad_function_call.
std::function<int()> GameData::WorldStageCount;
std::function<int()> GameData::MapCurrentStage;

namespace {

// The text asks that mission stages stay away from the save data. The SSD methods log it for a
// stage above 10000 and then carry on with the access.
constexpr const char* kMissionStageError = "미션스테이지는 세이브데이타에 접근하지 않도록 해주세요!";

// The hook wins over the game manager's mission table. With neither there the count is 0, and a
// load that rebuilds BestStartData ends with an empty string.
int StageCountOfWorld() {
    if (GameData::WorldStageCount) return GameData::WorldStageCount();
    if (GameManager::Instance()) return static_cast<int>(GameManager::Instance()->m_WorldData.m_DicMissionType.size());
    return 0;
}

// A stored digit of BestStartData; anything else reads as no stars.
int StarDigit(char c) { return c >= '0' && c <= '3' ? c - '0' : 0; }

// Every field the record writes, under its store key, in the order it writes them.
template <class Visit>
void VisitStoredFields(const GameData& d, Visit&& visit) {
    // Several keys differ from their field names, such as RewardIndexKey, CurrenPart,
    // GamePalyFirst and isBGM. They have to match the keys in LoadData_PlayerPrefs letter for
    // letter: a key changed on one side makes the next load fall back to its default.
    visit("BestStartData", d.BestStartData);
    visit("MyGold", d.MyGold);
    visit("MyStar", d.MyStar);
    visit("MyRewardStar", d.MyRewardStar);
    visit("RewardIndexKey", d.MyRewardStarIndex);
    // Stops at three entries, the number the loader reads. A shorter vector writes fewer keys and
    // leaves the others in the store as they were.
    for (size_t i = 0; i < d.MyItemCnt.size() && i < 3; ++i) visit("MyItem" + std::to_string(i), d.MyItemCnt[i]);
    visit("CurrenPart", d.CurrentPart);
    visit("CurrentStage", d.CurrentStage);
    visit("nowmissionlevel", d.NowMissionLevel);
    visit("GamePalyFirst", d.GamePlayFirst);
    visit("Login", d.LoginChk);
    visit("DisplayName", d.DisplayName);
    visit("FreeRewardnowindex", d.FreeRewardnowindex);
    visit("raterecodechk", d.RateRecodeChk);
    visit("raterecodeIndex", d.RateRecodeIndex);
    visit("sharechk", d.sharechk);
    visit("beforesupersale", d.BeforeSuperSale);
    visit("AcvStageIndex", d.AcvStageIndex);
    visit("AcvStarIndex", d.AcvStarIndex);
    visit("AcvComboIndex", d.AcvComboIndex);
    visit("AcvScoreIndex", d.AcvScoreIndex);
    visit("AcvPvpIndex", d.AcvPvpIndex);
    visit("GPGSmybestscore", d.MyBestScore);
    visit("GPGSmybestconsecutivevictories", d.MyBestConsecutiveVictories);
    visit("isPVPTutorialCompleted", d.isPVPTutorialCompleted);
    visit("isPVPCharacterUpdated", d.isPVPCharacterUpdated);
    visit("EquipCharacterIndex", d.EquipCharacterIndex);
    visit("CharacterInventory", d.CharacterInventory);
    visit("WinCount", d.WinCount);
    visit("PVPPlayCount", d.PVPPlayCount);
    visit("PVPStemina", d.PVPStemina);
    visit("isBGM", d.Bg_Snd);
    visit("isEffect", d.Effect_Snd);
    visit("notification", d.Notification);
    visit("HotTimeDay", d.HotTimeDay);
    visit("HotTimeHour1", d.HotTimeHour1);
    visit("HotTimeHour2", d.HotTimeHour2);
    visit("HotTimeHour3", d.HotTimeHour3);
    visit("ItemTutorial1", d.ItemTutorial1);
    visit("ItemTutorial2", d.ItemTutorial2);
    visit("ItemTutorial3", d.ItemTutorial3);
}

} // namespace

// BestStartData has two sources. With isGoogleSave it is rebuilt from the stage records; otherwise
// the stored string is read and its digits are fed into BestStars. The remaining fields come from
// the store either way.
void GameData::LoadData_PlayerPrefs(bool isGoogleSave) {
    if (isGoogleSave) {
        BestStartData.clear();
        const int stages = StageCountOfWorld();
        // Stages count from 1 while the string counts from 0, so records with 3, 0 and 2 stars
        // give "302". The clamp in the loop keeps each stage to a single digit, without which the
        // later positions would shift.
        for (int stage = 1; stage <= stages; ++stage)
            BestStartData += std::to_string(std::clamp(SSD_GetData(stage).BestStartCnt, 0, 3));
    } else {
        BestStartData = Prefs::GetString("BestStartData", "");
        bool damaged = false;
        for (size_t i = 0; i < BestStartData.size(); ++i) {
            const char c = BestStartData[i];
            if (c < '0' || c > '3') damaged = true;
            // Passing true confines the call to the BestStars map. With "31", stage 1 gets 3 stars
            // and stage 2 gets 1, unless the map already holds more.
            SetBestStarCount(static_cast<int>(i) + 1, StarDigit(c), true);
        }
        if (damaged) engine::LogWarning("BestStartData holds a character that is no star count; read as 0");
    }

    MyGold = Prefs::GetInt("MyGold", 0);
    MyStar = Prefs::GetInt("MyStar", 0);
    MyRewardStar = Prefs::GetInt("MyRewardStar", 0);
    MyRewardStarIndex = Prefs::GetInt("RewardIndexKey", 0);
    // Emptied first because the loop appends: a second load would otherwise leave six entries
    // instead of three.
    MyItemCnt.clear();
    for (int i = 0; i < 3; ++i) MyItemCnt.push_back(Prefs::GetInt("MyItem" + std::to_string(i), 0));
    CurrentPart = Prefs::GetInt("CurrenPart", 0);
    CurrentStage = Prefs::GetInt("CurrentStage", 0);
    NowMissionLevel = Prefs::GetInt("nowmissionlevel", 0);
    // A missing key yields the default given here, not the initial value in the class. On an empty
    // store GamePlayFirst, Bg_Snd and Effect_Snd become true, Notification 1, RateRecodeIndex 49
    // and PVPStemina 5, though the class starts them at false or 0.
    GamePlayFirst = Prefs::GetBool("GamePalyFirst", true);
    LoginChk = Prefs::GetBool("Login", false);
    DisplayName = Prefs::GetString("DisplayName", "");
    FreeRewardnowindex = Prefs::GetInt("FreeRewardnowindex", 0);
    RateRecodeChk = Prefs::GetBool("raterecodechk", false);
    RateRecodeIndex = Prefs::GetInt("raterecodeIndex", 49);
    sharechk = Prefs::GetBool("sharechk", false);
    BeforeSuperSale = Prefs::GetBool("beforesupersale", false);
    AcvStageIndex = Prefs::GetInt("AcvStageIndex", 0);
    AcvStarIndex = Prefs::GetInt("AcvStarIndex", 0);
    AcvComboIndex = Prefs::GetInt("AcvComboIndex", 0);
    AcvScoreIndex = Prefs::GetInt("AcvScoreIndex", 0);
    AcvPvpIndex = Prefs::GetInt("AcvPvpIndex", 0);
    MyBestScore = Prefs::GetInt("GPGSmybestscore", 0);
    MyBestConsecutiveVictories = Prefs::GetInt("GPGSmybestconsecutivevictories", 0);
    isPVPTutorialCompleted = Prefs::GetBool("isPVPTutorialCompleted", false);
    isPVPCharacterUpdated = Prefs::GetBool("isPVPCharacterUpdated", false);
    EquipCharacterIndex = Prefs::GetInt("EquipCharacterIndex", 0);
    CharacterInventory = Prefs::GetLong("CharacterInventory", 0);
    WinCount = Prefs::GetInt("WinCount", 0);
    PVPPlayCount = Prefs::GetInt("PVPPlayCount", 0);
    PVPStemina = Prefs::GetInt("PVPStemina", 5);
    Bg_Snd = Prefs::GetBool("isBGM", true);
    Effect_Snd = Prefs::GetBool("isEffect", true);
    Notification = Prefs::GetInt("notification", 1);
    HotTimeDay = Prefs::GetInt("HotTimeDay", 0);
    HotTimeHour1 = Prefs::GetBool("HotTimeHour1", false);
    HotTimeHour2 = Prefs::GetBool("HotTimeHour2", false);
    HotTimeHour3 = Prefs::GetBool("HotTimeHour3", false);
    ItemTutorial1 = Prefs::GetBool("ItemTutorial1", false);
    ItemTutorial2 = Prefs::GetBool("ItemTutorial2", false);
    ItemTutorial3 = Prefs::GetBool("ItemTutorial3", false);
    isUsedFacebookCoupon = Prefs::GetBool("isUsedFacebookCoupon", false);
}

// Writes a restored record to the store in two passes, first a stage record for each digit of
// BestStartData and then the listed fields, and calls Prefs::Save once at the end.
void GameData::SaveData_PlayerPrefs(bool isGoogleLoad) {
    (void)isGoogleLoad;
    // Each stage the backup carries gets a new record with only its restored stars: the
    // record may come from another device, so the best score, streak and counts of this
    // one do not belong to it. Stages beyond the backup's keep their records.
    for (size_t i = 0; i < BestStartData.size(); ++i) {
        const int stage = static_cast<int>(i) + 1;
        const int stars = StarDigit(BestStartData[i]);
        SSD sd;
        sd.BestStartCnt = stars;
        SSD_Save(stage, sd);
        // The map only rises: a cached 1 and a digit 3 give 3.
        auto it = BestStars.find(stage);
        if (it == BestStars.end() || stars > it->second) BestStars[stage] = stars;
    }

    // The generic lambda is instantiated once per field type, and the type selects the setter at
    // compile time.
    VisitStoredFields(*this, [](const std::string& key, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // The comparison needs the decayed type. `value` is a const reference, so its plain
        // decltype would match none of the tests and every field would fall through to SetInt. The
        // int64_t case keeps the full width of CharacterInventory.
        if constexpr (std::is_same_v<T, bool>)
            Prefs::SetBool(key, value);
        else if constexpr (std::is_same_v<T, int64_t>)
            Prefs::SetLong(key, value);
        else if constexpr (std::is_same_v<T, std::string>) {
            // An empty name is the sign-in's "none yet": it never replaces a stored one.
            if (!value.empty() || key != "DisplayName") Prefs::SetString(key, value);
        } else
            Prefs::SetInt(key, value);
    });
    Prefs::Save();
}

// Compares positions with table sizes, so it needs a loaded record and the caller's row counts.
// The last two checks use fixed sizes from the class instead.
void GameData::ValidateIndices(const IndexLimits& limits) {
    auto check = [](int& index, int size, const char* what) {
        // A size of 0 or less leaves the upper end open, and only a negative index fails. With
        // size 6, index 5 passes and index 6 is logged and reset to 0.
        if (index >= 0 && (size <= 0 || index < size)) return;
        const std::string range = size > 0 ? "0.." + std::to_string(size - 1) : std::string("0 and up");
        engine::LogWarning(std::string("The record's ") + what + " " + std::to_string(index) + " is outside " + range +
                           "; read as 0");
        index = 0;
    };
    check(MyRewardStarIndex, limits.starRewardRows, "star reward step");
    check(FreeRewardnowindex, limits.freeRewardRows, "free reward step");
    check(NowMissionLevel, MissionLevelCount, "mission level");
    check(EquipCharacterIndex, CharacterCount, "equipped character");
}

// An ordered_json keeps insertion order, so the members come out in the order of
// VisitStoredFields.
nlohmann::ordered_json GameData::StoreJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    VisitStoredFields(*this, [&j](const std::string& key, const auto& value) { j[key] = value; });
    // The shared list does not carry this flag, so it is added here by hand, under the key the
    // loader reads.
    j["isUsedFacebookCoupon"] = isUsedFacebookCoupon;
    return j;
}

// Reads the inventory from the store again before testing the bit, which replaces the value in
// memory; a change made only to the field is lost here. An inventory of 5 (binary 101) means
// characters 0 and 2 are owned.
bool GameData::GetHasCharacter(int idx) {
    CharacterInventory = Prefs::GetLong("CharacterInventory", 0);
    if (idx < 0) return false;
    return ((CharacterInventory >> (idx % 32)) & 1) != 0;
}

// Works on the inventory in memory and then stores the whole mask: granting index 2 to a mask of 1
// gives 5. Granting accepts only indices 0 to 7, clearing accepts 0 to 63, and an index outside
// leaves the mask unchanged, though it is still written.
void GameData::SetHasCharacter(int idx, bool value) {
    if (value) {
        if (idx >= 0 && idx <= 7) CharacterInventory |= (int64_t{1} << idx);
    } else if (idx >= 0 && idx < 64) {
        // The one is 64 bits wide because shifting a 32-bit int by 32 or more is undefined.
        CharacterInventory &= ~(int64_t{1} << idx);
    }
    Prefs::SetLong("CharacterInventory", CharacterInventory);
}

SSD GameData::SSD_GetData(int stage) {
    if (stage > 10000) engine::LogError(std::string("GetData : ") + kMissionStageError);
    if (auto sd = DataManager::LoadFromPlayerPrefs<SSD>(SSDKey(stage))) return *sd;
    return SSD{};
}

// Returns an empty optional where SSD_GetData would return a fresh record, so a caller can tell a
// stage without a record from one whose values are zero.
std::optional<SSD> GameData::SSD_Load(int stage) {
    if (stage > 10000) engine::LogError(std::string("Load : ") + kMissionStageError);
    return DataManager::LoadFromPlayerPrefs<SSD>(SSDKey(stage));
}

void GameData::SSD_Save(int stage, const SSD& sd) {
    if (stage > 10000) engine::LogError(std::string("Save : ") + kMissionStageError);
    DataManager::SaveToPlayerPrefs(SSDKey(stage), sd);
}

// Reads the record, adds one and writes the whole record back, so its other values survive. A
// stage without a record starts from a fresh one, which is thereby stored. The saturating add
// holds the count at the largest int instead of overflowing. The clear and fail counters below
// work the same way.
int GameData::SSD_TotalPlayCnt_Plus(int stage) {
    SSD sd = SSD_GetData(stage);
    sd.TotalPlayCnt = engine::SaturatingAdd(sd.TotalPlayCnt, 1);
    SSD_Save(stage, sd);
    return sd.TotalPlayCnt;
}

int GameData::SSD_TotalClearCnt_Plus(int stage) {
    SSD sd = SSD_GetData(stage);
    sd.TotalClearCnt = engine::SaturatingAdd(sd.TotalClearCnt, 1);
    SSD_Save(stage, sd);
    return sd.TotalClearCnt;
}

int GameData::SSD_TotalFailCnt_Plus(int stage) {
    SSD sd = SSD_GetData(stage);
    sd.TotalFailCnt = engine::SaturatingAdd(sd.TotalFailCnt, 1);
    SSD_Save(stage, sd);
    return sd.TotalFailCnt;
}

// The first request for a stage reads its record and remembers the result, even a 0; later ones
// are answered from BestStars. A record changed through SSD_Save alone therefore does not alter
// the answer for a stage already in the map.
int GameData::GetBestStarCount(int stage) {
    auto it = BestStars.find(stage);
    if (it != BestStars.end()) return it->second;
    const int stars = std::clamp(SSD_GetData(stage).BestStartCnt, 0, 3);
    BestStars[stage] = stars;
    return stars;
}

void GameData::SetBestStarCount(int stage, int starCount, bool isGoogleLoad) {
    // One digit per stage: a count outside 0..3 would shift every later stage's digit.
    starCount = std::clamp(starCount, 0, 3);
    auto it = BestStars.find(stage);
    if (it == BestStars.end() || starCount > it->second) BestStars[stage] = starCount;
    // A load has to stop here: LoadData_PlayerPrefs is walking BestStartData when it calls this,
    // and the rebuild below would replace the string under its loop.
    if (isGoogleLoad) return;

    const int current = MapCurrentStage ? MapCurrentStage() : CurrentStage;
    std::string digits;
    // Reaches one stage past the current one: with current 4 it covers stages 1 to 5 and gives
    // five digits. GetBestStarCount fetches stages not yet in the map from their records. The
    // whole string is built anew, so its length follows the current stage.
    for (int s = 1; s <= current + 1; ++s) digits += static_cast<char>('0' + GetBestStarCount(s));
    BestStartData = digits;
    Prefs::SetString("BestStartData", BestStartData);
}

// ---- saved-game form ------------------------------------------------------------------

void to_json(nlohmann::ordered_json& j, const GameData& v) {
    using JsonFields::Write;
    j = nlohmann::ordered_json::object();
    nlohmann::ordered_json stars = nlohmann::ordered_json::object();
    // JSON member names are strings, so stage 12 is written as "12" and from_json turns it back
    // into a number.
    for (const auto& [stage, count] : v.BestStars) stars[std::to_string(stage)] = count;
    j["BestStars"] = std::move(stars);
    j["BestStartData"] = v.BestStartData;
    j["MyGold"] = v.MyGold;
    j["MyStar"] = v.MyStar;
    j["MyRewardStar"] = v.MyRewardStar;
    // Members here carry the field names, where StoreJson uses the store keys (RewardIndexKey for
    // this one). The two forms are not interchangeable, and from_json reads only this one.
    j["MyRewardStarIndex"] = v.MyRewardStarIndex;
    j["MyItemCnt"] = Write(v.MyItemCnt);
    j["CurrentPart"] = v.CurrentPart;
    j["CurrentStage"] = v.CurrentStage;
    j["NowMissionLevel"] = v.NowMissionLevel;
    j["GamePlayFirst"] = v.GamePlayFirst;
    j["LoginChk"] = v.LoginChk;
    j["DisplayName"] = v.DisplayName;
    j["FreeRewardnowindex"] = v.FreeRewardnowindex;
    j["RateRecodeChk"] = v.RateRecodeChk;
    j["RateRecodeIndex"] = v.RateRecodeIndex;
    j["sharechk"] = v.sharechk;
    j["BeforeSuperSale"] = v.BeforeSuperSale;
    j["AcvStageIndex"] = v.AcvStageIndex;
    j["AcvStarIndex"] = v.AcvStarIndex;
    j["AcvComboIndex"] = v.AcvComboIndex;
    j["AcvScoreIndex"] = v.AcvScoreIndex;
    j["AcvPvpIndex"] = v.AcvPvpIndex;
    j["MyBestScore"] = v.MyBestScore;
    j["MyBestConsecutiveVictories"] = v.MyBestConsecutiveVictories;
    j["isPVPTutorialCompleted"] = v.isPVPTutorialCompleted;
    j["isPVPCharacterUpdated"] = v.isPVPCharacterUpdated;
    j["EquipCharacterIndex"] = v.EquipCharacterIndex;
    j["CharacterInventory"] = v.CharacterInventory;
    j["WinCount"] = v.WinCount;
    j["PVPPlayCount"] = v.PVPPlayCount;
    j["PVPStemina"] = v.PVPStemina;
    j["Bg_Snd"] = v.Bg_Snd;
    j["Effect_Snd"] = v.Effect_Snd;
    j["Notification"] = v.Notification;
    j["HotTimeDay"] = v.HotTimeDay;
    j["HotTimeHour1"] = v.HotTimeHour1;
    j["HotTimeHour2"] = v.HotTimeHour2;
    j["HotTimeHour3"] = v.HotTimeHour3;
    j["ItemTutorial1"] = v.ItemTutorial1;
    j["ItemTutorial2"] = v.ItemTutorial2;
    j["ItemTutorial3"] = v.ItemTutorial3;
    j["isUsedFacebookCoupon"] = v.isUsedFacebookCoupon;
}

void from_json(const nlohmann::ordered_json& j, GameData& v) {
    using JsonFields::Field;
    // A missing or null BestStars leaves the map in `v` as it was; any other value that is not an
    // object is an error.
    if (auto it = j.find("BestStars"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw JsonFields::ReadError(".BestStars: expected an object");
        // Collected in a local map and moved over only after the last entry, so a bad entry throws
        // with BestStars unchanged. As this runs before the other fields are read, the rest of `v`
        // is untouched too.
        std::map<int, int> stars;
        for (auto e = it->begin(); e != it->end(); ++e) {
            int stage = 0;
            try {
                // std::stoi throws both for text that does not start with a number and for a
                // number too large for int. Either becomes a ReadError that quotes at most 20
                // characters of the key.
                stage = std::stoi(e.key());
            } catch (...) {
                throw JsonFields::ReadError(".BestStars: \"" + e.key().substr(0, 20) + "\" is no stage number");
            }
            int count = 0;
            Field(*it, e.key().c_str(), count);
            stars[stage] = count;
        }
        v.BestStars = std::move(stars);
    }
    // From here on the names mirror to_json one for one; a member added there needs its line here,
    // or its value is lost on the way back.
    Field(j, "BestStartData", v.BestStartData);
    Field(j, "MyGold", v.MyGold);
    Field(j, "MyStar", v.MyStar);
    Field(j, "MyRewardStar", v.MyRewardStar);
    Field(j, "MyRewardStarIndex", v.MyRewardStarIndex);
    Field(j, "MyItemCnt", v.MyItemCnt);
    Field(j, "CurrentPart", v.CurrentPart);
    Field(j, "CurrentStage", v.CurrentStage);
    Field(j, "NowMissionLevel", v.NowMissionLevel);
    Field(j, "GamePlayFirst", v.GamePlayFirst);
    Field(j, "LoginChk", v.LoginChk);
    Field(j, "DisplayName", v.DisplayName);
    Field(j, "FreeRewardnowindex", v.FreeRewardnowindex);
    Field(j, "RateRecodeChk", v.RateRecodeChk);
    Field(j, "RateRecodeIndex", v.RateRecodeIndex);
    Field(j, "sharechk", v.sharechk);
    Field(j, "BeforeSuperSale", v.BeforeSuperSale);
    Field(j, "AcvStageIndex", v.AcvStageIndex);
    Field(j, "AcvStarIndex", v.AcvStarIndex);
    Field(j, "AcvComboIndex", v.AcvComboIndex);
    Field(j, "AcvScoreIndex", v.AcvScoreIndex);
    Field(j, "AcvPvpIndex", v.AcvPvpIndex);
    Field(j, "MyBestScore", v.MyBestScore);
    Field(j, "MyBestConsecutiveVictories", v.MyBestConsecutiveVictories);
    Field(j, "isPVPTutorialCompleted", v.isPVPTutorialCompleted);
    Field(j, "isPVPCharacterUpdated", v.isPVPCharacterUpdated);
    Field(j, "EquipCharacterIndex", v.EquipCharacterIndex);
    Field(j, "CharacterInventory", v.CharacterInventory);
    Field(j, "WinCount", v.WinCount);
    Field(j, "PVPPlayCount", v.PVPPlayCount);
    Field(j, "PVPStemina", v.PVPStemina);
    Field(j, "Bg_Snd", v.Bg_Snd);
    Field(j, "Effect_Snd", v.Effect_Snd);
    Field(j, "Notification", v.Notification);
    Field(j, "HotTimeDay", v.HotTimeDay);
    Field(j, "HotTimeHour1", v.HotTimeHour1);
    Field(j, "HotTimeHour2", v.HotTimeHour2);
    Field(j, "HotTimeHour3", v.HotTimeHour3);
    Field(j, "ItemTutorial1", v.ItemTutorial1);
    Field(j, "ItemTutorial2", v.ItemTutorial2);
    Field(j, "ItemTutorial3", v.ItemTutorial3);
    Field(j, "isUsedFacebookCoupon", v.isUsedFacebookCoupon);
}
