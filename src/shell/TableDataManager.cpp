/*
 * Fills the game's tables from text resources and answers lookups in them. The loaders hand a
 * function that turns a row into a struct to ReadTable, mostly through Load. Rows are appended, so
 * apart from the shop a repeated load adds to what is held. Lookups by position go through At,
 * which logs and falls back on a bad index, while the Find functions return null. The chosen
 * language is kept in SecurityPlayerPrefs and decides which column GetLocalizeText returns.
 */
#include "shell/TableDataManager.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TextTable.h"

#include <exception>

namespace {

using Row = TextTable::Row;

// Reads "Table/<name>" line by line into `list` through `read`, appending. Any failure stops
// the table where it is: rows read so far stay. Returns false (with `line` the line reached,
// 0 when the table itself is missing, and `why` the reason) on failure.
template <class T, class Read>
bool ReadTable(const char* name, std::vector<T>& list, Read read, int& line, std::string& why) {
    line = 0;
    try {
        const auto text = engine::Resources::LoadText(std::string("Table/") + name);
        // Thrown inside the try so that a missing resource takes the same way out as a bad row.
        if (!text) throw TextTable::FormatError(std::string("no resource Table/") + name);
        for (std::string_view l : TextTable::Lines(*text)) {
            // The row is read completely before it is added, so a throw leaves no half-filled
            // entry. line moves on only afterwards: if the third row fails, two are kept and line
            // is 2.
            T row = read(Row(l));
            list.push_back(std::move(row));
            ++line;
        }
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

// The common loader: on failure one error line with the loader's own text, and the reason.
template <class T, class Read>
bool Load(const char* name, const char* errorLine, std::vector<T>& list, Read read) {
    int line = 0;
    std::string why;
    if (ReadTable(name, list, read, line, why)) return true;
    engine::LogError(errorLine);
    engine::LogWarning(std::string("Table/") + name + " line " + std::to_string(line) + ": " + why);
    return false;
}

// The empty case must come first, because CheckedIndex falls back to 0, which an empty list does
// not have. none is static so the reference outlives the call. Other results point into the
// vector, and a later load may move them.
template <class T>
const T& At(const std::vector<T>& list, int index, std::string_view what) {
    static const T none{};
    if (list.empty()) {
        engine::LogError(std::string(what) + " table is empty; row " + std::to_string(index) + " reads as zeros");
        return none;
    }
    return list[static_cast<size_t>(TableDataManager::CheckedIndex(index, list.size(), what))];
}

} // namespace

void TableDataManager::Load_LocalizingTable() {
    int line = 0;
    std::string why;
    // Calls ReadTable directly because its error line carries the line number. Columns 1 to 10 are
    // the languages; HI and PL have none and get the English text in GetLocalizeText.
    const bool ok = ReadTable("Text", m_LocalizingData, [](const Row& r) {
        LocalizingT t;
        t.index = r.Int(0);
        t.kor = r.Text(1);
        t.eng = r.Text(2);
        t.ja = r.Text(3);
        t.zh_TW = r.Text(4);
        t.zh_CN = r.Text(5);
        t.de = r.Text(6);
        t.fr = r.Text(7);
        t.ru = r.Text(8);
        t.sp = r.Text(9);
        t.ar = r.Text(10);
        return t;
    }, line, why);
    if (!ok) {
        engine::LogError("Error :" + std::to_string(line) + "  Load_LocalizingTable");
        engine::LogWarning("Table/Text: " + why);
    }
}

void TableDataManager::Load_GateWay() {
    Load("1_gateway", "Load_GateWay", m_GateWay, [](const Row& r) {
        // Columns fill the struct's members in the order they are declared, so reordering the
        // members would swap values without an error. This holds for the other brace-built rows as
        // well.
        return GateWay{r.Int(0), r.Int(1), r.Int(2), r.Int(3)};
    });
}

void TableDataManager::Load_GoldBox() {
    Load("2_goldbox", "Load_GoldBox", m_GoldBoxStage, [](const Row& r) {
        return GoldBoxStage{r.Int(0), r.Int(1), r.Int(2)};
    });
}

void TableDataManager::Load_Shop() {
    // A half-read price list could offer a pack at another pack's price: all or nothing.
    m_ShopProducts.clear();
    std::vector<ShopProduct> read;
    const bool ok = Load("12_shop", "Load_Shop error", read, [](const Row& r) {
        return ShopProduct{r.Int(0), r.Text(1), r.Int(2), r.Text(3)};
    });
    if (!ok) return;
    for (ShopProduct& p : read) {
        std::string why;
        // The duplicate test looks only at rows already accepted: of two good rows with the same
        // id the first stays, while a row refused earlier does not block its id.
        if (p.id.empty()) why = "has no product id";
        else if (p.gold <= 0) why = "pays no gold";
        else if (FindShopProduct(p.id)) why = "names " + p.id + " twice";
        if (why.empty()) {
            // p is moved from here, and the continue keeps the log line below from reading it.
            m_ShopProducts.push_back(std::move(p));
            continue;
        }
        engine::LogError("Load_Shop: row " + std::to_string(p.index) + " " + why + "; row left out");
    }
}

// The pointer goes into m_ShopProducts and is good only until the next Load_Shop.
const ShopProduct* TableDataManager::FindShopProduct(const std::string& id) const {
    for (const ShopProduct& p : m_ShopProducts)
        if (p.id == id) return &p;
    return nullptr;
}

void TableDataManager::Load_DailyReward() {
    Load("4_daily_reward", "Load_DailyReward", m_DailyReward, [](const Row& r) {
        return DailyReward{r.Int(0), r.Int(1), r.Int(2), r.Int(3)};
    });
}

void TableDataManager::Load_FoodTruck() {
    Load("6_foodcar", "Load_FoodTruck error", m_Foodtruck, [](const Row& r) {
        return FoodTruckinfo{r.Int(0), r.Int(1), r.Int(2), r.Int(3), r.Int(4), r.Int(5), r.Int(6)};
    });
}

void TableDataManager::Load_MissionGold() {
    Load("7_mission", "Load_MissionGold error", m_missiongold, [](const Row& r) {
        return MissionGold{r.Int(0), r.Int(1), r.Int(2), {r.Int(3), r.Int(4), r.Int(5)}};
    });
}

void TableDataManager::Load_BuyGold() {
    Load("8_buyprice", "Load_BuyGold error", m_buyprice, [](const Row& r) {
        return BuyPrice{r.Int(0), r.Text(1), r.Int(2), r.Int(3)};
    });
}

void TableDataManager::Load_Achivement() {
    Load("9_gpgs", "Load_Achivement error", m_achivement, [](const Row& r) {
        return GPGSAchivement{r.Int(0), r.Int(1), r.Int(2), r.Int(3)};
    });
}

void TableDataManager::Load_Cp() {
    Load("10_cp", "Load_cp error", m_cp, [](const Row& r) { return CpInfo{r.Text(0), r.Int(1)}; });
}

void TableDataManager::Load_FreeCoinReward() {
    // Marks where this load begins, so the check below covers only the new rows, including those
    // read before a failure.
    const size_t before = m_FreeRewardlist.size();
    Load("11_freecoin", "Load_FreeCoinReward error", m_FreeRewardlist, [](const Row& r) {
        return FreeReward{r.Int(0), r.Int(1), r.Int(2), r.Int(3), r.Int(4)};
    });
    // A row's kind is a picture number (gold) or a booster plus one: 1 to 3 either way. A row
    // outside that would pay into no booster; it is left out of the schedule.
    const auto bad = [](const FreeReward& row) { return row.kind < 1 || row.kind > 3; };
    for (auto it = m_FreeRewardlist.begin() + static_cast<std::ptrdiff_t>(before); it != m_FreeRewardlist.end();) {
        if (!bad(*it)) {
            ++it;
            continue;
        }
        engine::LogError("Load_FreeCoinReward: row " + std::to_string(it->index) + " has kind " +
                         std::to_string(it->kind) + ", outside 1..3; row left out");
        // erase returns the next row, so the iterator advances by itself only for rows that stay.
        // Later rows move up, and FreeRewardAt counts the rows that are left.
        it = m_FreeRewardlist.erase(it);
    }
}

void TableDataManager::Load_FreeBoxReward() {
    Load("13_freeBox", "Load_FreeBoxReward error", m_FreeBoxlist, [](const Row& r) {
        FreeBox b;
        b.index = r.Int(0);
        b.type = r.Int(1);
        b.kind = r.Text(2);
        b.reward = r.Int(3);
        b.rate1 = r.Int(4);
        b.rate2 = r.Int(5);
        return b;
    });
}

void TableDataManager::Load_ADPresent() {
    // The running sum continues over rows already held, so a second load keeps the draw whole.
    int sum = m_ADPresents.empty() ? 0 : m_ADPresents.back().prob_index;
    const bool ok = Load("14_adbonus", "Load_ADPresent error", m_ADPresents, [&sum](const Row& r) {
        ADPresentData d;
        d.index = r.Int(0);
        d.item_type = static_cast<ItemType>(r.Int(1));
        d.decs = r.Text(2);
        d.prob = r.Int(3);
        // prob_index is the sum up to and including this row: weights of 50, 30 and 20 give 50, 80
        // and 100. GetADPresent searches these sums.
        sum += d.prob;
        d.prob_index = sum;
        return d;
    });
    // After a failed load the total keeps its former value.
    if (ok) ADPresentData::total_prob = sum;
}

void TableDataManager::Load_StartReward() {
    Load("15_starreward", "Load_starReward error", m_StarRewardlist, [](const Row& r) {
        return StarReward{r.Int(0), r.Int(1)};
    });
}

void TableDataManager::Load_Character() {
    int line = 0;
    std::string why;
    const bool ok = ReadTable("13_Character", m_characters, [](const Row& r) {
        CharacterData c;
        c.index = r.Int(0);
        c.name_text_index = r.Int(1);
        c.offensive_grade = r.Text(2);
        c.defensive_grade = r.Text(3);
        c.subsidiary_grade = r.Text(4);
        c.require_stage = r.Int(5);
        c.buy_type = static_cast<CharacterBuyType>(r.Int(6));
        c.buy_price = r.Int(7);
        // Grades become amounts once, at load. The function captures nothing, so
        // GetCharacterGradeAmount has to stay callable without an object.
        c.offensive_amount = GetCharacterGradeAmount(c.offensive_grade);
        c.defensive_amount = GetCharacterGradeAmount(c.defensive_grade);
        c.subsidiary_amount = GetCharacterGradeAmount(c.subsidiary_grade);
        return c;
    }, line, why);
    if (!ok) engine::LogError("Load_Character error : " + why);
}

// Finds the first row whose running sum lies above the draw. With sums of 50, 80 and 100, draws 0
// to 49 hit the first row, 50 to 79 the second and 80 to 99 the third; 100 is logged and gives
// null. A row of weight 0 is not hit by a draw of 0 or more.
const ADPresentData* TableDataManager::GetADPresent(int prob_index) const {
    for (const ADPresentData& d : m_ADPresents)
        if (d.prob_index > prob_index) return &d;
    engine::LogError("Index Not Hit");
    return nullptr;
}

// Grades are compared exactly, so a lower-case letter or an unknown grade gives 0.
float TableDataManager::GetCharacterGradeAmount(const std::string& grade) {
    if (grade == "S") return 0.1f;
    if (grade == "A") return 0.07f;
    if (grade == "B") return 0.04f;
    if (grade == "C") return 0.02f;
    if (grade == "D") return 0.01f;
    return 0;
}

// An unknown code leaves the current language as it is, and that one is stored. The stored number
// is a position in kLanguageCodes and in Language, so both must keep the same order or saved
// choices change meaning.
void TableDataManager::LocalTextSetting(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == kLanguageCodes[static_cast<size_t>(i)]) {
            currentLanguage = static_cast<Language>(i);
            break;
        }
    SecurityPlayerPrefs::SetInt(kLanguageKey, static_cast<int>(currentLanguage));
}

void TableDataManager::ChooseStartLanguage(bool firstPlay, const std::string& deviceLanguage) {
    if (firstPlay) {
        LocalTextSetting(deviceLanguage);
        return;
    }
    // With nothing stored this reads 0, the first language. CheckedIndex also turns a number
    // outside the list into 0, so the cast gets a valid position.
    const int stored = SecurityPlayerPrefs::GetInt(kLanguageKey, 0);
    currentLanguage = static_cast<Language>(CheckedIndex(stored, kLanguageCount, kLanguageKey));
}

// Searches from the front, so the first row with the index wins. An unknown index is logged and
// gives a visible placeholder, not an empty text.
std::string TableDataManager::GetLocalizeText(int nIndex) const {
    for (const LocalizingT& t : m_LocalizingData) {
        if (t.index != nIndex) continue;
        switch (currentLanguage) {
        case Language::KO: return t.kor;
        case Language::JA: return t.ja;
        case Language::ZH_TW: return t.zh_TW;
        case Language::ZH_CN: return t.zh_CN;
        case Language::DE: return t.de;
        case Language::FR: return t.fr;
        case Language::RU: return t.ru;
        case Language::SP: return t.sp;
        case Language::AR: return t.ar;
        default: return t.eng;
        }
    }
    engine::LogError(std::to_string(nIndex) + " : Localizing Data NULL");
    return "NULL Data";
}

const char* TableDataManager::LanguageName(Language language) {
    // In the order of Language, since the enum value is used as the position.
    static constexpr std::array<const char*, kLanguageCount> names = {"KO", "EN", "JA", "ZH_TW", "ZH_CN", "DE",
                                                                      "FR", "RU", "SP",    "AR",    "HI", "PL"};
    const int i = static_cast<int>(language);
    return i >= 0 && i < kLanguageCount ? names[static_cast<size_t>(i)] : "EN";
}

const FreeReward& TableDataManager::FreeRewardAt(int step) const { return At(m_FreeRewardlist, step, "FreeReward"); }
const StarReward& TableDataManager::StarRewardAt(int step) const { return At(m_StarRewardlist, step, "StarReward"); }
const MissionGold& TableDataManager::MissionGoldAt(int chapter) const {
    return At(m_missiongold, chapter, "MissionGold");
}
const CharacterData& TableDataManager::CharacterAt(int index) const { return At(m_characters, index, "Character"); }
const BuyPrice& TableDataManager::BuyPriceAt(int position) const { return At(m_buyprice, position, "BuyPrice"); }
const DailyReward& TableDataManager::DailyRewardAt(int position) const {
    return At(m_DailyReward, position, "DailyReward");
}
const FoodTruckinfo& TableDataManager::FoodTruckAt(int grade) const { return At(m_Foodtruck, grade, "FoodTruck"); }

// Matches the stage number, not the position in the table. A stage without a row is a normal
// answer here: it gives null and no log line.
const GateWay* TableDataManager::FindGateWay(int stage) const {
    for (const GateWay& g : m_GateWay)
        if (g.stage == stage) return &g;
    return nullptr;
}

const GoldBoxStage* TableDataManager::FindGoldBox(int stage) const {
    for (const GoldBoxStage& g : m_GoldBoxStage)
        if (g.stage == stage) return &g;
    return nullptr;
}

int TableDataManager::AchievementValue(AchievementType type, int n) const {
    if (n < 0) return -1;
    int seen = 0;
    // seen counts only rows of the wanted type, as the right side of && runs only when the type
    // matches. For rows of types 1, 2, 1, asking for type 1 with n = 1 returns the third row's
    // value; past the last match the result is -1.
    for (const GPGSAchivement& a : m_achivement)
        if (a.type == static_cast<int>(type) && seen++ == n) return a.value;
    return -1;
}

int TableDataManager::CheckedIndex(int index, size_t size, std::string_view what) {
    if (index >= 0 && static_cast<size_t>(index) < size) return index;
    // The size is made signed before 1 is taken off, so an empty list prints 0..-1 and not a huge
    // number. Index 12 of a 12-row table logs 0..11 and reads row 0.
    engine::LogError(std::string(what) + " index " + std::to_string(index) + " is outside 0.." +
                     std::to_string(static_cast<long long>(size) - 1) + "; reading 0");
    return 0;
}
