#include "stages/DataManager.h"
#include "stages/ByteLoop.h"
#include "stages/JsonReader.h"
#include "stages/PanelEntryCheck.h"

#include "stages/ObfuscationBoardData.h"
#include "stages/StageRules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <queue>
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

// ---- the code passes in one scan ------------------------------------------------------
// Before the layout passes, packing and unpacking are each a list of passes that replace
// one quoted segment "X" (X holds no quote) by another: the enumerations' names and codes,
// then the key table's rows, in order (unpacking's cell marks before them). A pass's hits
// depend on the text between two quotes (and, for a name in escaped quotes, on the
// backslash before the first), so the passes are run over the text's quoted segments
// instead of over its bytes: a segment waits in the list of the first pass that would
// match it, and what one pass does to the text is kept for the next exactly as in the text:
// - a hit takes both its quotes, so the segment right after a hit is passed over by that
//   pass and waits for the next pass that would match it;
// - a segment given a new text, or losing the backslash at its end, is looked up again;
// - a name put in escaped quotes (\"Name\") puts a backslash before both quotes, which
//   ends the segment before it (no code holds a backslash);
// - a bare word's hit ("t" to true) takes both quotes away, joining the segments on
//   either side, which no later pass can match (no code holds its letters).
// Packing's bare words (true to "t") can sit anywhere in the text and bring quotes of
// their own: they stay passes over the bytes, between two runs of the segment scan.

enum class Form : uint8_t {
    Plain,     // "X" -> "Y"
    Escaped,   // "X" -> \"Y\"
    Bare,      // "X" -> Y
    Unescaped, // \"X\" -> "Y": the segment is X followed by a backslash
};

struct CodePass {
    std::string_view code;               // the segment it matches
    std::string_view name;               // what it puts in the segment's place
    char letter = 0;                     // an enumeration's unpacking: any code "<n><letter>"
    std::vector<std::string_view> names; // ... its names by code
    Form form = Form::Plain;
};

// A list of passes with the look-up from a segment's text to the first pass matching it.
struct PassList {
    std::vector<CodePass> passes;
    std::unordered_map<std::string_view, int> firstPass;
    std::array<bool, 256> mayStart{};
    size_t longest = 0;

    // Codes and names made for the lists, kept for the program's life where no move of a
    // list can reach them.
    static std::string_view Keep(std::string text) {
        static std::deque<std::string> kept;
        return kept.emplace_back(std::move(text));
    }
    void Index(std::string_view code, size_t pass) {
        firstPass.emplace(code, static_cast<int>(pass)); // an earlier pass keeps it
        mayStart[static_cast<unsigned char>(code[0])] = true;
        longest = std::max(longest, code.size());
    }
};

// The name the pass puts in place of the segment `code`, if it matches it.
std::optional<std::string_view> Match(const CodePass& pass, std::string_view code) {
    if (!pass.letter) {
        if (code == pass.code) return pass.name;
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

// The first pass from `from` on that matches `code`; -1 when none does.
int PassOf(const PassList& list, std::string_view code, int from) {
    if (code.empty() || code.size() > list.longest || !list.mayStart[static_cast<unsigned char>(code[0])]) return -1;
    const auto it = list.firstPass.find(code);
    if (it == list.firstPass.end()) return -1;
    if (it->second >= from) return it->second;
    for (size_t p = static_cast<size_t>(from); p < list.passes.size(); ++p)
        if (Match(list.passes[p], code)) return static_cast<int>(p);
    return -1;
}

// The passes of a list over `text`, as one scan of its quoted segments.
std::string RunCodePasses(std::string_view text, const PassList& list) {
    std::vector<size_t> quotes;
    for (size_t q = text.find('"'); q != std::string_view::npos; q = text.find('"', q + 1)) quotes.push_back(q);
    if (quotes.size() < 2) return std::string(text);

    // Segment s lies between quotes s and s + 1; `lead` is the text before the first.
    const size_t segments = quotes.size() - 1;
    struct Segment {
        std::string_view text;
        int pass = -1; // the pass it waits for; -1 when none can match it any more
    };
    struct Quote {
        uint8_t backslashes = 0; // put before the quote by escaped names
        bool removed = false;    // taken away by a bare word
        bool changed = false;    // it or the segment after it
    };
    std::string_view lead = text.substr(0, quotes[0]);
    std::vector<Segment> seg(segments);
    std::vector<Quote> quote(quotes.size());
    std::vector<uint32_t> count(list.passes.size() + 1, 0);
    for (size_t s = 0; s < segments; ++s) {
        seg[s].text = text.substr(quotes[s] + 1, quotes[s + 1] - quotes[s] - 1);
        seg[s].pass = PassOf(list, seg[s].text, 0);
        ++count[static_cast<size_t>(seg[s].pass + 1)];
    }
    // Each pass's waiting segments in text order; those that move to a later pass wait
    // in `late`.
    std::vector<uint32_t> start(list.passes.size() + 2, 0);
    for (size_t p = 0; p <= list.passes.size(); ++p) start[p + 1] = start[p] + count[p];
    std::vector<uint32_t> order(segments);
    {
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (size_t s = 0; s < segments; ++s)
            order[fill[static_cast<size_t>(seg[s].pass + 1)]++] = static_cast<uint32_t>(s);
    }
    // Segments that move to a later pass, soonest first.
    std::priority_queue<std::pair<int, uint32_t>, std::vector<std::pair<int, uint32_t>>, std::greater<>> late;
    auto wait = [&](size_t s, int after) {
        seg[s].pass = PassOf(list, seg[s].text, after + 1);
        if (seg[s].pass >= 0) late.emplace(seg[s].pass, static_cast<uint32_t>(s));
    };
    std::vector<uint32_t> batch;
    bool changed = false;
    for (int p = 0; p < static_cast<int>(list.passes.size()); ++p) {
        const CodePass& pass = list.passes[static_cast<size_t>(p)];
        const uint32_t* first = order.data() + start[static_cast<size_t>(p + 1)];
        const uint32_t* last = order.data() + start[static_cast<size_t>(p + 2)];
        if (!late.empty() && late.top().first == p) {
            batch.assign(first, last);
            for (; !late.empty() && late.top().first == p; late.pop()) batch.push_back(late.top().second);
            std::sort(batch.begin(), batch.end());
            batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
            first = batch.data();
            last = batch.data() + batch.size();
        }
        size_t previousHit = SIZE_MAX;
        for (const uint32_t* it = first; it != last; ++it) {
            const size_t s = *it;
            if (seg[s].pass != p) continue;
            std::string_view& before = s > 0 ? seg[s - 1].text : lead;
            // The hit before took this segment's opening quote; an escaped name needs the
            // backslash before it.
            if ((previousHit != SIZE_MAX && previousHit + 1 == s) ||
                (pass.form == Form::Unescaped && (before.empty() || before.back() != '\\'))) {
                wait(s, p);
                continue;
            }
            const auto name = Match(pass, seg[s].text);
            if (!name) continue;
            changed = true;
            previousHit = s;
            seg[s].text = *name;
            seg[s].pass = -1;
            quote[s].changed = true;
            switch (pass.form) {
            case Form::Plain: wait(s, p); break;
            case Form::Escaped:
                ++quote[s].backslashes;
                ++quote[s + 1].backslashes;
                quote[s + 1].changed = true;
                if (s > 0) seg[s - 1].pass = -1;
                break;
            case Form::Bare:
                quote[s].removed = true;
                quote[s + 1].removed = true;
                quote[s + 1].changed = true;
                if (s > 0) seg[s - 1].pass = -1;
                if (s + 1 < segments) seg[s + 1].pass = -1;
                break;
            case Form::Unescaped:
                before.remove_suffix(1);
                if (s > 0) {
                    quote[s - 1].changed = true;
                    wait(s - 1, p);
                }
                wait(s, p);
                break;
            }
        }
    }
    if (!changed) return std::string(text);

    // A quote and the segment after it are copied from the text unless either changed.
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    out.append(lead);
    for (size_t q = 0; q < quotes.size();) {
        if (!quote[q].changed) {
            size_t r = q;
            while (r < quotes.size() && !quote[r].changed) ++r;
            out.append(text.substr(quotes[q], (r < quotes.size() ? quotes[r] : text.size()) - quotes[q]));
            q = r;
            continue;
        }
        out.append(quote[q].backslashes, '\\');
        if (!quote[q].removed) out += '"';
        out.append(q < segments ? seg[q].text : text.substr(quotes[q] + 1));
        ++q;
    }
    return out;
}

// An enumeration's passes in both directions: codes "<position><letter>" for names.
struct EnumCodes {
    char letter;
    bool escaped; // its names sit in escaped quotes (inside addData)
    std::vector<std::string_view> names;
};

template <typename E>
EnumCodes CodesOf(char letter, bool escaped) {
    EnumCodes codes{letter, escaped, {}};
    for (const auto& entry : EnumEntries<E>()) codes.names.emplace_back(entry.name);
    return codes;
}

// In the order of the passes.
const std::vector<EnumCodes>& Enumerations() {
    static const std::vector<EnumCodes> all = {
        CodesOf<ItemType>('I', false),        CodesOf<PanelType>('P', false),
        CodesOf<ColorType>('C', false),       CodesOf<MysterySettingType>('M', false),
        CodesOf<MysteryItemType>('T', false), CodesOf<ConveyerBeltDir>('B', true),
        CodesOf<ConveyerBeltType>('E', true), CodesOf<MissionKind>('A', false),
        CodesOf<MissionType>('D', false),     CodesOf<SQR_DIR>('S', false),
    };
    return all;
}

// Unpacking's passes after the cell marks.
PassList UnpackCodePasses() {
    PassList out;
    for (const EnumCodes& e : Enumerations()) {
        CodePass pass;
        pass.letter = e.letter;
        pass.names = e.names;
        pass.form = e.escaped ? Form::Escaped : Form::Plain;
        out.passes.push_back(std::move(pass));
        for (size_t i = 0; i < e.names.size(); ++i)
            out.Index(PassList::Keep(std::to_string(i) + e.letter), out.passes.size() - 1);
    }
    for (const auto& row : kKeys) {
        CodePass pass;
        pass.code = row.shortForm;
        pass.name = row.longForm;
        pass.form = row.bare ? Form::Bare : row.escaped ? Form::Escaped : Form::Plain;
        out.passes.push_back(pass);
        out.Index(pass.code, out.passes.size() - 1);
    }
    return out;
}

// All of unpacking's passes but the layout. The cell marks "!" and "@" come first: a
// cell's text has no quote at either end, so, like a bare word, it joins the segments on
// either side and no later pass reaches across it; what the later passes make of the
// segments inside it does not depend on the text around it, so a mark is replaced by
// the cell's text as those passes leave it.
const PassList& UnpackPasses() {
    static const PassList list = [] {
        const PassList codes = UnpackCodePasses();
        PassList out;
        for (const auto& [mark, cell] : {std::pair{"!", kFullCell}, std::pair{"@", kEmptyCell}}) {
            CodePass pass;
            pass.code = mark;
            pass.name = PassList::Keep(RunCodePasses(cell, codes));
            pass.form = Form::Bare;
            out.passes.push_back(pass);
            out.Index(pass.code, out.passes.size() - 1);
        }
        const size_t marks = out.passes.size();
        for (const CodePass& pass : codes.passes) out.passes.push_back(pass);
        for (const auto& [code, pass] : codes.firstPass) out.Index(code, static_cast<size_t>(pass) + marks);
        return out;
    }();
    return list;
}

// A list's passes over a text as runs of segments that hold codes. A segment that holds
// no code never comes to hold one (only a hit changes a segment's text), so no hit reaches
// across it: each run of segments side by side that hold codes is unpacked on its own.
// A code alone between two segments without (as every code of a stage file stands) ends
// as the passes alone make it; that outcome is worked out once, and such a code is
// unpacked in one look-up. A longer run, where one hit reaches into the next segment, is
// left to the segment scan.
class CodeTable {
public:
    explicit CodeTable(const PassList& list) : list_(list) {
        for (const CodePass& pass : list.passes)
            if (pass.form == Form::Unescaped) return; // it reaches into the segment before
        if (list.longest > 7) return;
        for (const auto& [code, first] : list.firstPass) {
            std::string_view name = code;
            Form form = Form::Plain;
            for (int p = first; p >= 0;) {
                const CodePass& pass = list.passes[static_cast<size_t>(p)];
                name = *Match(pass, name);
                if (pass.form != Form::Plain) {
                    form = pass.form; // no pass matches the segment after
                    break;
                }
                p = PassOf(list, name, p + 1);
            }
            // What stands in the text for the code and its quotes.
            const std::string quote = form == Form::Bare ? "" : form == Form::Escaped ? "\\\"" : "\"";
            outcomes_.push_back(PassList::Keep(quote + std::string(name) + quote));
            size_t slot = SlotOf(KeyOf(code));
            while (index_[slot]) slot = (slot + 1) % kSlots;
            keys_[slot] = KeyOf(code);
            index_[slot] = static_cast<uint16_t>(outcomes_.size());
        }
        usable_ = outcomes_.size() < kSlots / 2;
    }

    // False when the list's passes cannot run this way (RunCodePasses runs them).
    bool Usable() const { return usable_; }

    // The list's passes over `text`, into `out`.
    BYTE_LOOP void Run(std::string_view text, std::string& out) const {
        out.clear();
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        const char* copied = begin;
        // The run of segments with codes: the opening quote of its first, the closing
        // quote of its last, and its outcome while it is one segment long.
        const char* runOpen = nullptr;
        const char* runClose = nullptr;
        const Outcome* alone = nullptr;
        auto endRun = [&] {
            if (!runOpen) return;
            if (out.capacity() == 0) out.reserve(text.size() * 2);
            out.append(copied, runOpen);
            if (alone) out.append(*alone);
            else out += RunCodePasses(std::string_view(runOpen, static_cast<size_t>(runClose + 1 - runOpen)), list_);
            copied = runClose + 1;
            runOpen = nullptr;
        };
        for (const char* q = static_cast<const char*>(std::memchr(begin, '"', text.size())); q;) {
            const char* const r = static_cast<const char*>(std::memchr(q + 1, '"', static_cast<size_t>(end - q - 1)));
            if (!r) break;
            const Outcome* outcome = Find(std::string_view(q + 1, static_cast<size_t>(r - q - 1)));
            if (!outcome) {
                endRun();
            } else {
                alone = runOpen ? nullptr : outcome;
                if (!runOpen) runOpen = q;
                runClose = r;
            }
            q = r;
        }
        endRun();
        out.append(copied, end);
    }

private:
    // A code's outcome: what stands in the text for the code and its quotes.
    using Outcome = std::string_view;

    static constexpr int kSlotBits = 11;
    static constexpr size_t kSlots = size_t{1} << kSlotBits;

    // Up to seven bytes and the length in one word.
    static uint64_t KeyOf(std::string_view code) {
        uint64_t key = 0;
        std::memcpy(&key, code.data(), code.size());
        return key | static_cast<uint64_t>(code.size()) << 56;
    }
    static size_t SlotOf(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)); }

    const Outcome* Find(std::string_view segment) const {
        if (segment.empty() || segment.size() > 7) return nullptr;
        const uint64_t key = KeyOf(segment);
        for (size_t slot = SlotOf(key); index_[slot]; slot = (slot + 1) % kSlots)
            if (keys_[slot] == key) return &outcomes_[index_[slot] - 1u];
        return nullptr;
    }

    const PassList& list_;
    std::vector<Outcome> outcomes_;
    std::array<uint64_t, kSlots> keys_{};
    std::array<uint16_t, kSlots> index_{}; // an outcome's place + 1, 0 for a free slot
    bool usable_ = false;
};

// Packing: the enumerations' names, then the key rows; a bare word's row ends a list.
struct PackStep {
    PassList list;         // a run of segment passes, or
    const KeyRow* bare{};  // a bare word's pass over the bytes
};

const std::deque<PackStep>& PackSteps() {
    static const std::deque<PackStep> steps = [] {
        std::deque<PackStep> out(1);
        auto add = [&out](std::string_view code, std::string_view name, bool escaped) {
            PassList& list = out.back().list;
            CodePass pass;
            pass.code = escaped ? PassList::Keep(std::string(code) + "\\") : code;
            pass.name = name;
            pass.form = escaped ? Form::Unescaped : Form::Plain;
            list.passes.push_back(pass);
            list.Index(pass.code, list.passes.size() - 1);
        };
        for (const EnumCodes& e : Enumerations())
            for (size_t i = 0; i < e.names.size(); ++i)
                add(e.names[i], PassList::Keep(std::to_string(i) + e.letter), e.escaped);
        for (const auto& row : kKeys) {
            if (row.bare) {
                out.emplace_back().bare = &row;
                out.emplace_back();
            } else {
                add(row.longForm, row.shortForm, row.escaped);
            }
        }
        return out;
    }();
    return steps;
}

// Copies `text`, handing each byte of `marks` (and each zero byte) to `mark`, which
// writes what stands for it and returns where the copy goes on.
template <typename Mark>
std::string MapMarks(const std::string& text, const char* marks, size_t reserve, Mark mark) {
    std::string out;
    out.reserve(reserve);
    const char* p = text.c_str();
    const char* const end = p + text.size();
    while (p < end) {
        // strcspn stops at the marks and at a zero byte, the text's own or its end.
        const size_t plain = std::strcspn(p, marks);
        out.append(p, plain);
        p += plain;
        if (p >= end) break;
        if (*p == '\0') {
            out += *p++;
            continue;
        }
        p = mark(p, end, out);
    }
    return out;
}

// The layout passes of unpacking in one scan: "*" stands for "^<>", ">2" to ">7" for runs
// of tabs and ">" for one, "^" for a carriage return and "<" for a line feed.
std::string ExpandLayout(const std::string& text) {
    return MapMarks(text, "*>^<", text.size() * 2, [](const char* p, const char* end, std::string& out) {
        const char c = *p++;
        if (c == '^' || c == '<') {
            out += c == '^' ? '\r' : '\n';
            return p;
        }
        if (c == '*') out.append("\r\n", 2);
        if (p < end && *p >= '2' && *p <= '7') {
            out.append(static_cast<size_t>(*p - '0'), '\t');
            return p + 1;
        }
        out += '\t';
        return p;
    });
}

// The layout passes of packing in one scan: runs of tabs to ">7" as often as seven fit
// and ">2" to ">6" or ">" for the rest, "^" for a carriage return, "<" for a line feed.
std::string PackLayout(const std::string& text) {
    return MapMarks(text, "\t\r\n", text.size(), [](const char* p, const char* end, std::string& out) {
        if (*p != '\t') {
            out += *p == '\r' ? '^' : '<';
            return p + 1;
        }
        size_t run = 0;
        while (p < end && *p == '\t') ++run, ++p;
        for (; run >= 7; run -= 7) out.append(">7", 2);
        if (run > 0) out += '>';
        if (run > 1) out += static_cast<char>('0' + run);
        return p;
    });
}

// A stage text with its codes unpacked, as the library reads it: its layout unpacked.
class PackedStageForm final : public JsonFields::LibraryForm {
public:
    explicit PackedStageForm(const std::string& codes) : codes_(codes) {}
    size_t Size() const override { return codes_.size(); }
    std::string Text(size_t from, size_t to) const override { return ExpandLayout(codes_.substr(from, to - from)); }
    // Line feeds come from "<", "*" and themselves; a line's columns are its bytes as
    // unpacked ("*" ends in a run of tabs, as ">" is one).
    std::pair<size_t, size_t> Position(size_t at) const override {
        const char* const text = codes_.data();
        size_t lines = 0, lineStart = 0;
        for (const char mark : {'<', '*', '\n'})
            for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, mark, at - static_cast<size_t>(p - text))));) {
                ++lines;
                lineStart = std::max(lineStart, static_cast<size_t>(++p - text));
            }
        size_t column = 0;
        for (size_t i = lineStart > 0 && text[lineStart - 1] == '*' ? lineStart - 1 : lineStart; i < at; ++i) {
            if (text[i] != '>' && text[i] != '*') {
                ++column;
            } else if (i + 1 < codes_.size() && text[i + 1] >= '2' && text[i + 1] <= '7') {
                column += static_cast<size_t>(text[++i] - '0');
            } else {
                ++column;
            }
        }
        return {lines, column};
    }

private:
    const std::string& codes_;
};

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
    for (const PackStep& step : PackSteps()) {
        if (step.bare) text = ReplaceAll(std::move(text), LongForm(*step.bare), ShortForm(*step.bare));
        else if (!step.list.passes.empty()) text = RunCodePasses(text, step.list);
    }
    text = ReplaceAll(PackLayout(text), "^<>", "*");
    text = ReplaceAll(std::move(text), kEmptyCell, "\"@\"");
    text = ReplaceAll(std::move(text), kFullCell, "\"!\"");
    return text;
}

std::string DataManager::UnContraction(std::string text) { return ExpandLayout(UnpackCodes(text)); }

std::string DataManager::UnpackCodes(std::string_view text) {
    static const CodeTable codes(UnpackPasses());
    if (!codes.Usable()) return RunCodePasses(text, UnpackPasses());
    std::string out;
    codes.Run(text, out);
    return out;
}

std::optional<JsonFields::Json> DataManager::ParseStageText(std::string_view text, std::string& why, bool nameShape) {
    const std::string codes = UnpackCodes(text);
    JsonFields::Json tree;
    JsonReader::Resume resume;
    const JsonReader::Verdict verdict = JsonReader::Read(codes, tree, JsonReader::Layout::PackedStage, &resume);
    if (verdict == JsonReader::Verdict::Read) return tree;
    // The layout marks are neither strings, brackets nor commas: the shape is the same.
    return JsonFields::Settle(verdict, resume, codes, PackedStageForm(codes), why, nameShape);
}

DataManager::ParsedText DataManager::ParseText(std::string_view text, bool nameReason, bool stageText) {
    ParsedText parsed;
    // Checked before unpacking, which can make a stage's text many times longer.
    if (text.size() > MaxTextBytes) {
        parsed.why = std::to_string(text.size()) + " bytes, more than the " + std::to_string(MaxTextBytes / 1024) +
                     " KB a record may hold";
        return parsed;
    }
    const std::string_view json = StripByteOrderMark(text);
    try {
        parsed.tree = stageText ? ParseStageText(json, parsed.why, nameReason)
                                : JsonFields::TryParse(json, parsed.why, nameReason);
    } catch (const std::exception& e) {
        parsed.tree.reset();
        parsed.why = e.what();
    }
    return parsed;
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
