#pragma once
#include "board/Singleton.h"
#include "shell/AchievementType.h"
#include "shell/tables/ADPresentData.h"
#include "shell/tables/BuyPrice.h"
#include "shell/tables/CharacterData.h"
#include "shell/tables/CpInfo.h"
#include "shell/tables/DailyReward.h"
#include "shell/tables/FoodTruckinfo.h"
#include "shell/tables/FreeBox.h"
#include "shell/tables/FreeReward.h"
#include "shell/tables/GPGSAchivement.h"
#include "shell/tables/GateWay.h"
#include "shell/tables/GoldBoxStage.h"
#include "shell/tables/LocalizingT.h"
#include "shell/tables/MissionGold.h"
#include "shell/tables/ShopProduct.h"
#include "shell/tables/StarReward.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The game's text tables and its language. Reached through Singleton<TableDataManager>.
//
// What callers may rely on:
// - Each loader reads its table ("Table/" + name, format in TextTable.h) once and appends its
//   rows to its list in file order, so a row's position is its line number; a second call
//   appends a second copy. A missing table, a short line or a bad number stops that loader:
//   the rows read before stay, one error line names the loader, and the game goes on.
// - The lists are read directly, by position or key. Positions that come from the player's
//   record go through the checked readers below (FreeRewardAt and the rest): a position
//   outside the table logs and reads row 0, and an empty table reads a row of zeros.
// - GetLocalizeText answers in currentLanguage; a missing index reads "NULL Data".
class TableDataManager : public Singleton<TableDataManager> {
public:
    enum class Language : int { KO = 0, EN, JA, ZH_TW, ZH_CN, DE, FR, RU, SP, AR, HI, PL };
    static constexpr int kLanguageCount = 12;
    // The codes the language buttons and the phone report, by Language number.
    static constexpr std::array<const char*, kLanguageCount> kLanguageCodes = {
        "ko", "en", "ja", "zh_TW", "zh_CN", "de", "fr", "ru", "sp", "ar", "hi", "pl"};
    // The store key of the chosen language (an int, the Language number).
    static constexpr const char* kLanguageKey = "CurrenLanguage";

    Language currentLanguage = Language::EN;
    Language changeLanguage = Language::EN;

    std::vector<LocalizingT> m_LocalizingData;
    std::vector<GateWay> m_GateWay;
    std::vector<GoldBoxStage> m_GoldBoxStage;
    std::vector<DailyReward> m_DailyReward;
    std::vector<FoodTruckinfo> m_Foodtruck;
    std::vector<MissionGold> m_missiongold;
    std::vector<BuyPrice> m_buyprice;
    std::vector<GPGSAchivement> m_achivement;
    std::vector<CpInfo> m_cp;
    std::vector<FreeReward> m_FreeRewardlist;
    std::vector<ADPresentData> m_ADPresents;
    std::vector<FreeBox> m_FreeBoxlist;
    std::vector<StarReward> m_StarRewardlist;
    std::vector<CharacterData> m_characters;
    std::vector<ShopProduct> m_ShopProducts;

    void Load_LocalizingTable();
    void Load_GateWay();
    void Load_GoldBox();
    // The shop's gold packs ("Table/12_shop"), in place of those held, read whole or not at
    // all: a table that cannot be read sells nothing (one error line), and a row without an id, paying no gold or naming
    // an id twice is left out with an error line.
    void Load_Shop();
    void Load_DailyReward();
    void Load_FoodTruck();
    void Load_MissionGold();
    void Load_BuyGold();
    void Load_Achivement();
    void Load_Cp();
    void Load_FreeCoinReward();
    void Load_FreeBoxReward();
    void Load_ADPresent();
    // The star reward table.
    void Load_StartReward();
    void Load_Character();

    // The first ad present whose prob_index is above the draw (0 <= draw < total_prob);
    // null with "Index Not Hit" when none is.
    const ADPresentData* GetADPresent(int prob_index) const;
    // "S" 0.1, "A" 0.07, "B" 0.04, "C" 0.02, "D" 0.01, anything else 0.
    static float GetCharacterGradeAmount(const std::string& grade);

    // Sets currentLanguage from one of kLanguageCodes (exact, case-sensitive); an unknown code
    // keeps the language. Either way the result is stored under kLanguageKey.
    void LocalTextSetting(const std::string& code);
    // The start-up choice: on the first play the phone's language code, else the stored one
    // (default KO; a stored number that is no language logs and reads KO).
    void ChooseStartLanguage(bool firstPlay, const std::string& deviceLanguage);
    std::string GetLocalizeText(int nIndex) const;
    // "KO", "EN", ... as the enumeration names them.
    static const char* LanguageName(Language language);

    // Checked reads by a position that comes from the player's record.
    const FreeReward& FreeRewardAt(int step) const;
    const StarReward& StarRewardAt(int step) const;
    const MissionGold& MissionGoldAt(int chapter) const;
    const CharacterData& CharacterAt(int index) const;
    const BuyPrice& BuyPriceAt(int position) const;
    const DailyReward& DailyRewardAt(int position) const;
    const FoodTruckinfo& FoodTruckAt(int grade) const;
    // The gold pack of a store product id, or null.
    const ShopProduct* FindShopProduct(const std::string& id) const;
    // The gate or gold box of a stage, or null.
    const GateWay* FindGateWay(int stage) const;
    const GoldBoxStage* FindGoldBox(int stage) const;
    // The threshold of the n-th achievement (from 0) of a type, or -1 when none is left.
    int AchievementValue(AchievementType type, int n) const;

    // A position into a table of `size` rows: itself when inside, else 0 with a log line.
    static int CheckedIndex(int index, size_t size, std::string_view what);
};
