#include "stages/DataManager.h"
#include "stages/PanelEntryCheck.h"

#include "stages/ObfuscationBoardData.h"
#include "stages/StageRules.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <unordered_map>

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


// ---- unpacking in one scan -----------------------------------------------------------
// After the two cell passes, unpacking is a list of passes that each replace a quoted
// code "X" (X holds no quote) by a name: the ten enumerations' codes, one pass each,
// then the key table's rows in order; then the layout passes. A pass's hits depend only
// on the text between two quotes, so the passes are run over the text's quoted segments
// instead of over its bytes: a segment waits in the list of the pass that would match it,
// and the effects one pass has on the next are kept as they are in the text. A hit takes
// both its quotes, so the segment right after a hit is passed over by that pass; a name
// in escaped quotes (\"Name\") puts a backslash before both quotes, which ends the
// segment before it; a bare word (true) takes both quotes away, joining the segments on
// either side. A segment so changed can no longer be matched by a later pass (no code
// holds a backslash or a bare word's letters run), while a plain name is looked up again.

enum class Form : uint8_t { Plain, Escaped, Bare };

struct CodePass {
    char letter = 0;                     // an enumeration's pass: its code letter
    std::vector<std::string_view> names; // its names by code
    const KeyRow* row = nullptr;         // a key row's pass
    Form form = Form::Plain;
};

template <typename E>
CodePass EnumPass(char letter, bool escaped) {
    CodePass pass;
    pass.letter = letter;
    for (const auto& entry : EnumEntries<E>()) pass.names.emplace_back(entry.name);
    pass.form = escaped ? Form::Escaped : Form::Plain;
    return pass;
}

const std::vector<CodePass>& CodePasses() {
    static const std::vector<CodePass> passes = [] {
        std::vector<CodePass> out = {
            EnumPass<ItemType>('I', false),          EnumPass<PanelType>('P', false),
            EnumPass<ColorType>('C', false),         EnumPass<MysterySettingType>('M', false),
            EnumPass<MysteryItemType>('T', false),   EnumPass<ConveyerBeltDir>('B', true),
            EnumPass<ConveyerBeltType>('E', true),   EnumPass<MissionKind>('A', false),
            EnumPass<MissionType>('D', false),       EnumPass<SQR_DIR>('S', false),
        };
        for (const auto& row : kKeys) {
            CodePass pass;
            pass.row = &row;
            pass.form = row.bare ? Form::Bare : row.escaped ? Form::Escaped : Form::Plain;
            out.push_back(std::move(pass));
        }
        return out;
    }();
    return passes;
}

// The name the pass puts in place of the segment `code`, if it matches it.
std::optional<std::string_view> Match(const CodePass& pass, std::string_view code) {
    if (pass.row) {
        if (code == pass.row->shortForm) return std::string_view(pass.row->longForm);
        return std::nullopt;
    }
    // Up to three digits as std::to_string writes them, then the letter.
    if (code.size() < 2 || code.size() > 4 || code.back() != pass.letter) return std::nullopt;
    const size_t digits = code.size() - 1;
    if (code[0] == '0' && digits > 1) return std::nullopt;
    size_t index = 0;
    for (size_t i = 0; i < digits; ++i) {
        if (code[i] < '0' || code[i] > '9') return std::nullopt;
        index = index * 10 + static_cast<size_t>(code[i] - '0');
    }
    if (index >= pass.names.size()) return std::nullopt;
    return pass.names[index];
}

// Every code of every pass, for the look-up of a segment: its bytes (at most five) and
// length packed in one number, to the first pass that matches it.
struct CodeIndex {
    std::unordered_map<uint64_t, int> firstPass;
    std::array<bool, 256> mayStart{};
    size_t longest = 0;
};

uint64_t PackCode(std::string_view code) {
    uint64_t key = static_cast<uint64_t>(code.size()) << 56;
    for (size_t i = 0; i < code.size(); ++i) key |= static_cast<uint64_t>(static_cast<unsigned char>(code[i])) << (8 * i);
    return key;
}

const CodeIndex& Codes() {
    static const CodeIndex index = [] {
        CodeIndex out;
        const auto& passes = CodePasses();
        auto add = [&out](const std::string& code, size_t pass) {
            out.firstPass.emplace(PackCode(code), static_cast<int>(pass)); // an earlier pass keeps it
            out.mayStart[static_cast<unsigned char>(code[0])] = true;
            out.longest = std::max(out.longest, code.size());
        };
        for (size_t p = 0; p < passes.size(); ++p) {
            if (passes[p].row) add(passes[p].row->shortForm, p);
            for (size_t i = 0; i < passes[p].names.size(); ++i) add(std::to_string(i) + passes[p].letter, p);
        }
        return out;
    }();
    return index;
}

// The first pass from `from` on that matches `code`; -1 when none does.
int PassOf(std::string_view code, int from) {
    const CodeIndex& codes = Codes();
    if (code.empty() || code.size() > codes.longest || !codes.mayStart[static_cast<unsigned char>(code[0])]) return -1;
    const auto it = codes.firstPass.find(PackCode(code));
    if (it == codes.firstPass.end()) return -1;
    if (it->second >= from) return it->second;
    const auto& passes = CodePasses();
    for (size_t p = static_cast<size_t>(from); p < passes.size(); ++p)
        if (Match(passes[p], code)) return static_cast<int>(p);
    return -1;
}

// The enumeration and key passes over `text`, as one scan of its quoted segments.
std::string ExpandCodes(std::string_view text) {
    const auto& passes = CodePasses();
    std::vector<size_t> quotes;
    for (size_t q = text.find('"'); q != std::string_view::npos; q = text.find('"', q + 1))
        quotes.push_back(q);
    if (quotes.size() < 2) return std::string(text);

    // Segment s lies between quotes s and s + 1.
    const size_t segments = quotes.size() - 1;
    struct Segment {
        std::string_view name; // what a hit put in its place (data() null: unchanged)
        int pass = -1;         // the pass it waits for; -1 when none can match it any more
    };
    struct Quote {
        uint8_t backslashes = 0; // put before the quote by escaped names
        bool removed = false;    // taken away by a bare word
    };
    std::vector<Segment> seg(segments);
    std::vector<Quote> quote(quotes.size());
    auto code = [&](size_t s) {
        return seg[s].name.data() ? seg[s].name : text.substr(quotes[s] + 1, quotes[s + 1] - quotes[s] - 1);
    };
    // Each pass's waiting segments in text order; the few that move to a later pass after
    // a hit or a pass-over wait in `late`.
    std::vector<uint32_t> count(passes.size() + 1, 0);
    for (size_t s = 0; s < segments; ++s) {
        seg[s].pass = PassOf(code(s), 0);
        ++count[static_cast<size_t>(seg[s].pass + 1)];
    }
    std::vector<uint32_t> start(passes.size() + 2, 0);
    for (size_t p = 0; p <= passes.size(); ++p) start[p + 1] = start[p] + count[p];
    std::vector<uint32_t> order(segments);
    {
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (size_t s = 0; s < segments; ++s) order[fill[static_cast<size_t>(seg[s].pass + 1)]++] = static_cast<uint32_t>(s);
    }
    std::vector<std::pair<int, uint32_t>> late;
    auto wait = [&](size_t s, int after) {
        seg[s].pass = PassOf(code(s), after + 1);
        if (seg[s].pass >= 0) late.emplace_back(seg[s].pass, static_cast<uint32_t>(s));
    };
    std::vector<uint32_t> batch;
    bool changed = false;
    for (int p = 0; p < static_cast<int>(passes.size()); ++p) {
        const CodePass& pass = passes[static_cast<size_t>(p)];
        const uint32_t* first = order.data() + start[static_cast<size_t>(p + 1)];
        const uint32_t* last = order.data() + start[static_cast<size_t>(p + 2)];
        if (!late.empty()) {
            batch.assign(first, last);
            for (const auto& [lp, s] : late)
                if (lp == p) batch.push_back(s);
            std::sort(batch.begin(), batch.end());
            batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
            first = batch.data();
            last = batch.data() + batch.size();
        }
        size_t previousHit = SIZE_MAX;
        for (const uint32_t* it = first; it != last; ++it) {
            const size_t s = *it;
            if (seg[s].pass != p) continue;
            if (previousHit != SIZE_MAX && previousHit + 1 == s) {
                wait(s, p); // its opening quote closed the hit before it
                continue;
            }
            const auto name = Match(pass, code(s));
            if (!name) continue;
            changed = true;
            previousHit = s;
            seg[s].name = *name;
            seg[s].pass = -1;
            switch (pass.form) {
            case Form::Plain: wait(s, p); break;
            case Form::Escaped:
                ++quote[s].backslashes;
                ++quote[s + 1].backslashes;
                if (s > 0) seg[s - 1].pass = -1;
                break;
            case Form::Bare:
                quote[s].removed = true;
                quote[s + 1].removed = true;
                if (s > 0) seg[s - 1].pass = -1;
                if (s + 1 < segments) seg[s + 1].pass = -1;
                break;
            }
        }
    }
    if (!changed) return std::string(text);

    std::string out;
    out.reserve(text.size() + text.size() / 2);
    out.append(text.substr(0, quotes[0]));
    for (size_t q = 0; q < quotes.size(); ++q) {
        out.append(quote[q].backslashes, '\\');
        if (!quote[q].removed) out += '"';
        if (q < segments) out.append(code(q));
        else out.append(text.substr(quotes[q] + 1));
    }
    return out;
}

// The layout passes of unpacking in one scan: "*" stands for "^<>", ">2" to ">7" for runs
// of tabs and ">" for one, "^" for a carriage return and "<" for a line feed.
std::string ExpandLayout(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '*' || c == '>') {
            if (c == '*') out.append("\r\n");
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (next >= '2' && next <= '7') {
                out.append(static_cast<size_t>(next - '0'), '\t');
                ++i;
            } else {
                out += '\t';
            }
        } else if (c == '^') {
            out += '\r';
        } else if (c == '<') {
            out += '\n';
        } else {
            out += c;
        }
    }
    return out;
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
    return ExpandLayout(ExpandCodes(text));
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
