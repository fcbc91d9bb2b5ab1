#include "stages/DataManager.h"
#include "stages/PanelEntryCheck.h"

#include "stages/ObfuscationBoardData.h"
#include "stages/StageRules.h"

#include <array>
#include <cstring>

using OmbrixLoader::ObfuscationBoardData;

std::string DataManager::Path_Stage = "Assets/Data/Stage/";

namespace {

struct KeyRow {
    const char* longForm;
    const char* shortForm;
    bool escaped; // the long form sits between backslash-escaped quotes (inside addData)
    bool bare;    // the long form is a bare word (true, false)
};

// Order matters in both directions.
constexpr KeyRow kKeys[] = {
    {"listinfo", "i", false, false},
    {"paneltype", "p", false, false},
    {"defence", "d", false, false},
    {"value", "v", false, false},
    {"scoreStar1", "ss1", false, false},
    {"scoreStar2", "ss2", false, false},
    {"scoreStar3", "ss3", false, false},
    {"limit_Move", "lm", false, false},
    {"missionType", "mt", false, false},
    {"isOrderNMission", "isonm", false, false},
    {"isOrderSMission", "isosm", false, false},
    {"isWaferMission", "iswm", false, false},
    {"isFoodMission", "isfm", false, false},
    {"isBearMission", "isbm", false, false},
    {"isIceCreamMission", "isic", false, false},
    {"isJamMission", "isjm", false, false},
    {"isPVPJamMission", "ispj", false, false},
    {"isPVPMission", "ispm", false, false},
    {"missionInfo", "mi", false, false},
    {"food_MaxExist", "fm", false, false},
    {"food_Interval", "fi", false, false},
    {"food_SpawnCnt", "fs", false, false},
    {"Spiral_MinExist", "smi", false, false},
    {"Spiral_MaxExist", "sma", false, false},
    {"Spiral_Interval", "si", false, false},
    {"Spiral_SpawnCnt", "ss", false, false},
    {"Donut_MinExist", "dmi", false, false},
    {"Donut_MaxExist", "dma", false, false},
    {"Donut_Interval", "di", false, false},
    {"Donut_SpawnCnt", "ds", false, false},
    {"TimeBomb_MinExist", "tmi", false, false},
    {"TimeBomb_MaxExist", "tma", false, false},
    {"TimeBomb_Interval", "ti", false, false},
    {"TimeBomb_SpawnCnt", "ts", false, false},
    {"TimeBomb_FirstCount", "tf", false, false},
    {"Bear_MaxExist", "bm", false, false},
    {"Bear_Interval", "bi", false, false},
    {"IceCream_Interval", "ici", false, false},
    {"IceCreamCreator_Interval", "icci", false, false},
    {"Mystery_SettingType", "ms", false, false},
    {"Mystery_MinExist", "mmi", false, false},
    {"Mystery_MaxExist", "mma", false, false},
    {"Mystery_Interval", "miv", false, false},
    {"Mystery_SpawnCnt", "msc", false, false},
    {"Chameleon_MinExist", "cmi", false, false},
    {"Chameleon_MaxExist", "cma", false, false},
    {"Chameleon_Interval", "ci", false, false},
    {"Chameleon_SpawnCnt", "cs", false, false},
    {"Key_MinExist", "kmi", false, false},
    {"Key_MaxExist", "kma", false, false},
    {"Key_Interval", "ki", false, false},
    {"Key_SpawnCnt", "ks", false, false},
    {"S_Tree_SettingType", "sts", false, false},
    {"GemvarTreeItem", "gt", false, false},
    {"GemvarTreeItemColor", "gtc", false, false},
    {"true", "t", false, true},
    {"false", "f", false, true},
    {"defaultSpawnLine", "dfs", false, false},
    {"foodSpawnLine", "fsl", false, false},
    {"SpiralSpawnLine", "ssl", false, false},
    {"DonutSpawnLine", "dsl", false, false},
    {"TimeBombSpawnLine", "tbs;", false, false},
    {"MysterySpawnLine", "msl", false, false},
    {"ChameleonSpawnLine", "csl", false, false},
    {"KeySpawnLine", "ksl", false, false},
    {"defaultSpawnLineY", "dfsY", false, false},
    {"foodSpawnLineY", "fslY", false, false},
    {"SpiralSpawnLineY", "sslY", false, false},
    {"DonutSpawnLineY", "dslY", false, false},
    {"TimeBombSpawnLineY", "tbsY", false, false},
    {"MysterySpawnLineY", "mslY", false, false},
    {"ChameleonSpawnLineY", "cslY", false, false},
    {"KeySpawnLineY", "kslY", false, false},
    {"appearColor", "ac", false, false},
    {"isUseGravity", "isug", false, false},
    {"panels", "ps", false, false},
    {"addData", "ad", false, false},
    {"WaropIndex", "wi", true, false},
    {"Type", "T", true, false},
    {"Mid", "M", true, false},
    {"Dir_In", "DI", true, false},
    {"Dir_Out", "DO", true, false},
    {"Bottom", "BO", true, false},
    {"aropIndex", "AI", true, false},
};
static_assert(std::size(kKeys) == 84);

std::string LongForm(const KeyRow& row) {
    if (row.bare) return row.longForm;
    if (row.escaped) return std::string("\\\"") + row.longForm + "\\\"";
    return std::string("\"") + row.longForm + "\"";
}

std::string ShortForm(const KeyRow& row) { return std::string("\"") + row.shortForm + "\""; }

constexpr const char* kTabRuns[] = {">7", ">6", ">5", ">4", ">3", ">2", ">"};

const char kEmptyCell[] = "*6{*7\"p\": \"40P\",*7\"d\": -1,*7\"v\": 0*6}";
const char kFullCell[] = "*6{*7\"p\": \"39P\",*7\"d\": -1,*7\"v\": 0*6}";

template <typename T>
void Restore(std::array<T, Stage::CellCount>& values, const std::vector<int>& p) {
    std::array<T, Stage::CellCount> restored = values;
    for (size_t i = 0; i < p.size(); ++i) restored[static_cast<size_t>(p[i])] = values[i];
    values = std::move(restored);
}

template <typename T>
void Shuffle(std::array<T, Stage::CellCount>& values, const std::vector<int>& p) {
    std::array<T, Stage::CellCount> shuffled = values;
    for (size_t i = 0; i < p.size(); ++i) shuffled[i] = values[static_cast<size_t>(p[i])];
    values = std::move(shuffled);
}

} // namespace

std::string DataManager::DataSetLetter(int dataSet) {
    if (dataSet < 0 || dataSet >= 26) dataSet = 0;
    return std::string(1, static_cast<char>('A' + dataSet));
}

std::string DataManager::ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    // memmem is much quicker than a first-character scan here: every pattern starts with
    // a quote, the commonest character of the text.
    auto find = [&](size_t start) -> size_t {
        if (start > text.size()) return std::string::npos;
        const void* hit = ::memmem(text.data() + start, text.size() - start, from.data(), from.size());
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : std::string::npos;
    };
    size_t pos = find(0);
    if (pos == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    size_t last = 0;
    while (pos != std::string::npos) {
        out.append(text, last, pos - last);
        out += to;
        last = pos + from.size();
        pos = find(last);
    }
    out.append(text, last, std::string::npos);
    return out;
}

std::string_view DataManager::StripByteOrderMark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

std::string DataManager::StringToKey(std::string text) {
    for (const auto& row : kKeys) text = ReplaceAll(std::move(text), LongForm(row), ShortForm(row));
    return text;
}

std::string DataManager::KeyToString(std::string text) {
    for (const auto& row : kKeys) text = ReplaceAll(std::move(text), ShortForm(row), LongForm(row));
    return text;
}

std::string DataManager::Contraction(std::string text) {
    text = EnumToInt<ItemType>(std::move(text), "I", false);
    text = EnumToInt<PanelType>(std::move(text), "P", false);
    text = EnumToInt<ColorType>(std::move(text), "C", false);
    text = EnumToInt<MysterySettingType>(std::move(text), "M", false);
    text = EnumToInt<MysteryItemType>(std::move(text), "T", false);
    text = EnumToInt<ConveyerBeltDir>(std::move(text), "B", true);
    text = EnumToInt<ConveyerBeltType>(std::move(text), "E", true);
    text = EnumToInt<MissionKind>(std::move(text), "A", false);
    text = EnumToInt<MissionType>(std::move(text), "D", false);
    text = EnumToInt<SQR_DIR>(std::move(text), "S", false);
    text = StringToKey(std::move(text));
    for (int run = 7; run >= 1; --run)
        text = ReplaceAll(std::move(text), std::string(static_cast<size_t>(run), '\t'), kTabRuns[7 - run]);
    text = ReplaceAll(std::move(text), "\r", "^");
    text = ReplaceAll(std::move(text), "\n", "<");
    text = ReplaceAll(std::move(text), "^<>", "*");
    text = ReplaceAll(std::move(text), kEmptyCell, "\"@\"");
    text = ReplaceAll(std::move(text), kFullCell, "\"!\"");
    return text;
}

std::string DataManager::UnContraction(std::string text) {
    text = ReplaceAll(std::move(text), "\"!\"", kFullCell);
    text = ReplaceAll(std::move(text), "\"@\"", kEmptyCell);
    text = IntToEnum<ItemType>(std::move(text), "I", false);
    text = IntToEnum<PanelType>(std::move(text), "P", false);
    text = IntToEnum<ColorType>(std::move(text), "C", false);
    text = IntToEnum<MysterySettingType>(std::move(text), "M", false);
    text = IntToEnum<MysteryItemType>(std::move(text), "T", false);
    text = IntToEnum<ConveyerBeltDir>(std::move(text), "B", true);
    text = IntToEnum<ConveyerBeltType>(std::move(text), "E", true);
    text = IntToEnum<MissionKind>(std::move(text), "A", false);
    text = IntToEnum<MissionType>(std::move(text), "D", false);
    text = IntToEnum<SQR_DIR>(std::move(text), "S", false);
    text = KeyToString(std::move(text));
    text = ReplaceAll(std::move(text), "*", "^<>");
    for (int run = 7; run >= 1; --run)
        text = ReplaceAll(std::move(text), kTabRuns[7 - run], std::string(static_cast<size_t>(run), '\t'));
    text = ReplaceAll(std::move(text), "^", "\r");
    text = ReplaceAll(std::move(text), "<", "\n");
    return text;
}

void DataManager::ShuffleStage(Stage& record) {
    auto draw = [](std::string& key) {
        const auto p = ObfuscationBoardData::Obfuscate(Stage::CellCount, 3);
        key = SecurityPlayerPrefs::Encrypt(ObfuscationBoardData::str_array);
        return p;
    };
    const auto pi = draw(record._ORIKey);
    Shuffle(record.items, pi);
    const auto pc = draw(record._ORCKey);
    Shuffle(record.colors, pc);
    const auto pp = draw(record._ORPKey);
    Shuffle(record.panels, pp);
}

bool DataManager::RestoreStageOrder(Stage& record, std::string_view stageName) {
    std::vector<int> perms[3];
    const std::pair<const char*, const std::string*> keys[3] = {
        {"_ORIKey", &record._ORIKey}, {"_ORCKey", &record._ORCKey}, {"_ORPKey", &record._ORPKey}};
    for (int k = 0; k < 3; ++k) {
        perms[k] = ObfuscationBoardData::Revert(SecurityPlayerPrefs::Decrypt(*keys[k].second));
        // A short, repeated or out-of-range entry would write outside the board.
        if (!ObfuscationBoardData::IsPermutation(perms[k], Stage::CellCount)) {
            engine::LogError("LoadStage: stage " + std::string(stageName) + " has a damaged " + keys[k].first +
                             " permutation");
            return false;
        }
    }
    Restore(record.items, perms[0]);
    Restore(record.colors, perms[1]);
    Restore(record.panels, perms[2]);
    return true;
}

std::optional<Stage> DataManager::ReadStageText(std::string_view fileText, std::string_view stageName) {
    auto record = UnpackStageText(fileText, stageName);
    if (!record) return std::nullopt;
    if (const std::string why = StageRules::Problem(*record, StageRules::StageNumberOf(stageName)); !why.empty()) {
        engine::LogError("LoadStage: stage " + std::string(stageName) + " cannot be played: " + why);
        return std::nullopt;
    }
    return record;
}

std::optional<Stage> DataManager::UnpackStageText(std::string_view fileText, std::string_view stageName) {
    std::string error;
    auto record = FromText<Stage>(fileText, &error);
    if (!record) {
        engine::LogError("LoadStage: stage " + std::string(stageName) + " does not parse: " + error);
        return std::nullopt;
    }
    if (!RestoreStageOrder(*record, stageName)) return std::nullopt;
    if (record->isUseGravity && record->DropDirs.size() != static_cast<size_t>(Stage::CellCount)) {
        engine::LogError("LoadStage: stage " + std::string(stageName) + " uses its own gravity but has " +
                         std::to_string(record->DropDirs.size()) + " drop directions");
        return std::nullopt;
    }
    for (size_t cell = 0; cell < record->panels.size(); ++cell) {
        if (record->panels[cell].listinfo.empty()) {
            engine::LogError("LoadStage: stage " + std::string(stageName) + " has no panel entry in cell " +
                             std::to_string(cell));
            return std::nullopt;
        }
    }
    PanelEntryCheck::Apply(*record, stageName);
    std::vector<int> focus;
    for (int cell : record->focus) {
        if (cell >= 0 && cell < Stage::CellCount)
            focus.push_back(cell);
        else
            engine::LogWarning("LoadStage: stage " + std::string(stageName) + " focus cell " + std::to_string(cell) +
                               " is off the board; ignored");
    }
    record->focus = std::move(focus);
    return record;
}

std::string DataManager::WriteStageText(const Stage& record) {
    return Contraction(JsonWriter::Pretty(JsonFields::Write(record)));
}

std::optional<Stage> DataManager::LoadStage(int stage, int dataSet) {
    (void)dataSet;
    const std::string path = "Data/Stage/" + std::to_string(stage);
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::LogError("LoadStage: no stage file for stage " + std::to_string(stage) + " (" + path + ")");
        return std::nullopt;
    }
    return ReadStageText(*text, std::to_string(stage));
}

bool DataManager::SaveStage(int stage, Stage& record, int dataSet) {
    ShuffleStage(record);
    const std::string dir = Path_Stage + DataSetLetter(dataSet) + "/";
    JFileMgr::Directory_Create(dir);
    return SaveToFile(dir + std::to_string(stage) + ".txt", record);
}

std::optional<WorldData> DataManager::LoadWorld(int dataSet) {
    (void)dataSet;
    auto world = LoadFromResource<WorldData>("Data/Stage/World/WorldData");
    if (!world) engine::LogError("LoadWorld: no world data");
    return world;
}

bool DataManager::SaveGame(const WorldData& world, int dataSet) {
    const std::string dir = Path_Stage + DataSetLetter(dataSet) + "/World/";
    JFileMgr::Directory_Create(dir);
    return SaveToFile(dir + "WorldData.txt", world);
}

void DataManager::SaveGame_Mission(int stage, MissionType type) {
    WorldData world = LoadWorld(0).value_or(WorldData{});
    world.Set(stage, type);
    SaveGame(world, 0);
}

MysteryData DataManager::LoadMysteryData(int dataSet) {
    (void)dataSet;
    auto data = LoadFromResource<MysteryData>("Data/Stage/Item/MysteryData");
    if (!data) {
        engine::LogError("LoadMysteryData: no mystery weight table; every mystery piece turns plain");
        data = MysteryData{};
    } else if (!data->Normalize()) {
        engine::LogWarning("LoadMysteryData: the mystery weight table is not 10 x 21 non-negative weights; repaired");
    }
    data->InitTotal();
    return *data;
}

bool DataManager::SaveMysteryData(const MysteryData& data, int dataSet) {
    const std::string dir = Path_Stage + DataSetLetter(dataSet) + "/Item/";
    JFileMgr::Directory_Create(dir);
    return SaveToFile(dir + "MysteryData.txt", data);
}

S_TreeData DataManager::LoadSTreeData(int dataSet) {
    (void)dataSet;
    auto data = LoadFromResource<S_TreeData>("Data/Stage/Item/S_TreeData");
    if (!data) {
        engine::LogError("S_TreeData.txt 파일이 존재하지 않습니다.");
        data = S_TreeData{};
    } else if (!data->Normalize()) {
        engine::LogWarning("LoadSTreeData: the tree weight table is not 5 x 15 non-negative weights; repaired");
    }
    data->InitTotal();
    return *data;
}

bool DataManager::SaveSTreeData(const S_TreeData& data, int dataSet) {
    const std::string dir = Path_Stage + DataSetLetter(dataSet) + "/Item/";
    JFileMgr::Directory_Create(dir);
    return SaveToFile(dir + "S_TreeData.txt", data);
}
