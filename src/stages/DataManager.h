#pragma once
#include "engine/Log.h"
#include "engine/Resources.h"
#include "shell/SecurityPlayerPrefs.h"
#include "stages/EnumTable.h"
#include "stages/JFileMgr.h"
#include "stages/JsonFields.h"
#include "stages/JsonWriter.h"
#include "stages/MysteryData.h"
#include "stages/S_TreeData.h"
#include "stages/Stage.h"
#include "stages/StageJson.h"
#include "stages/WorldData.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// JSON persistence of records: read from the packed resources, written to files (the stage
// editor's side) or into the encrypted store. Stage records are packed on the way out and
// unpacked on the way in; their three cell arrays travel shuffled.
// No exception leaves a load: a failure logs a line and gives no record.
class DataManager {
public:
    DataManager() = delete;

    // The longest record text read (a shipped stage file is a few KB).
    static constexpr size_t MaxTextBytes = size_t{1} << 20;

    // Root of the editor's output ("Assets/Data/Stage/"); tools and tests point it elsewhere.
    static std::string Path_Stage;
    // "A" for data set 0, "B" for 1, ...
    static std::string DataSetLetter(int dataSet);

    // ---- stage files ---------------------------------------------------------------
    // The stage of the resource "Data/Stage/<stage>", its arrays in board order; none (and
    // a log line naming the stage) when the file is missing, does not parse or carries a
    // damaged permutation. The data set does not change the resource read.
    static std::optional<Stage> LoadStage(int stage, int dataSet);
    // Shuffles the record's arrays (the record is left shuffled) and writes its packed
    // file to Path_Stage + letter + "/" + stage + ".txt".
    static bool SaveStage(int stage, Stage& record, int dataSet);

    // Draws the three permutations, stores them encrypted and shuffles the arrays.
    static void ShuffleStage(Stage& record);
    // Puts the arrays back in board order from the stored permutations; false (with a log
    // line naming `stageName`) when a permutation is not 81 distinct cells.
    static bool RestoreStageOrder(Stage& record, std::string_view stageName);
    // A stage file's text (byte-order mark optional) to the record in board order, for
    // play: a record that cannot be played (StageRules) is refused with a log line naming
    // the cause. `stageName` is the stage number or the file's path (its number, if any,
    // says whether the campaign's rules apply).
    static std::optional<Stage> ReadStageText(std::string_view fileText, std::string_view stageName);
    // The same without the rules of play: the file's format alone (unpacking, parsing,
    // the permutations). The stage tools read a stage this way to show or repair it.
    static std::optional<Stage> UnpackStageText(std::string_view fileText, std::string_view stageName);
    // The packed text of a record as it stands (no byte-order mark; the file writer adds it).
    static std::string WriteStageText(const Stage& record);

    // Packing and unpacking of a stage's JSON text.
    static std::string Contraction(std::string text);
    static std::string UnContraction(std::string text);
    // Unpacking's code passes alone: the codes unpacked, the layout marks left as they are.
    static std::string UnpackCodes(std::string_view text);
    // The tree of a packed stage text (its byte-order mark stripped), refused as
    // JsonFields::TryParse refuses the unpacked text. The usual text is read with its
    // layout still packed; a refused one is unpacked only where the library judges it.
    static std::optional<JsonFields::Json> ParseStageText(std::string_view text, std::string& why, bool nameShape);

    template <typename E>
        requires std::is_enum_v<E>
    static std::string EnumToInt(std::string text, std::string_view letter, bool escaped) {
        const auto entries = EnumEntries<E>();
        for (size_t i = 0; i < entries.size(); ++i)
            text = ReplaceAll(std::move(text), Quoted(entries[i].name, escaped),
                              "\"" + std::to_string(i) + std::string(letter) + "\"");
        return text;
    }

    // One left-to-right scan for every code of the enumeration at once. It gives what one
    // pass per code would on any packed JSON text: there a code's closing quote is never the
    // opening quote of another code, the only case in which the passes could differ.
    template <typename E>
        requires std::is_enum_v<E>
    static std::string IntToEnum(std::string text, std::string_view letter, bool escaped) {
        const auto entries = EnumEntries<E>();
        std::string out;
        size_t last = 0;
        for (size_t q = text.find('"'); q != std::string::npos; q = text.find('"', q + 1)) {
            size_t d = q + 1;
            size_t index = 0;
            while (d < text.size() && d - q <= 3 && text[d] >= '0' && text[d] <= '9')
                index = index * 10 + static_cast<size_t>(text[d++] - '0');
            // The codes are written as std::to_string writes them: no leading zero.
            if (d == q + 1 || (text[q + 1] == '0' && d > q + 2) || text.compare(d, letter.size(), letter) != 0)
                continue;
            const size_t close = d + letter.size();
            if (close >= text.size() || text[close] != '"' || index >= entries.size()) continue;
            if (out.empty()) out.reserve(text.size() + text.size() / 4);
            out.append(text, last, q - last);
            out += Quoted(entries[index].name, escaped);
            last = close + 1;
            q = close;
        }
        if (last == 0) return text;
        out.append(text, last, std::string::npos);
        return out;
    }

    static std::string StringToKey(std::string text);
    static std::string KeyToString(std::string text);

    // Every occurrence, left to right, without overlaps.
    static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
    static std::string_view StripByteOrderMark(std::string_view text);

    // ---- generic records -----------------------------------------------------------
    template <typename T>
    static std::optional<T> LoadFromResource(std::string_view path) {
        const auto text = engine::Resources::LoadText(path);
        if (!text) return std::nullopt;
        std::string error;
        auto record = FromText<T>(*text, &error);
        if (!record) engine::LogError("LoadFromResource Path: " + std::string(path) + " " + error);
        return record;
    }

    template <typename T>
    static std::optional<T> LoadFromFile(std::string_view path) {
        const auto text = JFileMgr::File_Read_String(path);
        std::string error;
        std::optional<T> record;
        if (text) record = FromText<T>(*text, &error);
        if (!record) engine::LogError("LoadFromFile Path: " + std::string(path));
        return record;
    }

    template <typename T>
    static std::optional<T> LoadFromPlayerPrefs(const std::string& key) {
        const std::string text = SecurityPlayerPrefs::GetString(key, "-1");
        if (text == "-1") return std::nullopt;
        std::string error;
        auto record = FromText<T>(text, &error);
        if (!record) engine::Log("error Load Data!!!!!!!!!!!!!!" + key + " " + error);
        return record;
    }

    template <typename T>
    static bool SaveToFile(std::string_view path, const T& record) {
        std::string text = JsonWriter::Pretty(JsonFields::Write(record));
        if constexpr (std::is_same_v<T, Stage>) text = Contraction(std::move(text));
        return JFileMgr::File_Create_String(path, text);
    }

    template <typename T>
    static bool OriginalSaveToFile(std::string_view path, const T& record) {
        return JFileMgr::File_Create_String(path, JsonWriter::Pretty(JsonFields::Write(record)));
    }

    template <typename T>
    static void SaveToPlayerPrefs(const std::string& key, const T& record) {
        std::string text = JsonWriter::Pretty(JsonFields::Write(record));
        if constexpr (std::is_same_v<T, Stage>) {
            engine::Log(text);
            text = Contraction(std::move(text));
            SecurityPlayerPrefs::SetBool(key + "IsSave", true);
        }
        SecurityPlayerPrefs::SetString(key, text);
    }

    template <typename T>
    static std::string Serialize(const T& record) {
        return JsonWriter::Compact(JsonFields::Write(record));
    }

    template <typename T>
    static std::optional<T> Deserialize(std::string_view text) {
        std::string error;
        auto record = FromText<T>(text, &error, false);
        if (!record) engine::LogError("Deserialize: " + error);
        return record;
    }

    // A record text read once, to be made into records of one or more types (FromParsed):
    // the tree, or none with the reason for the refusal in `why` (named only when asked
    // for: the same refusals without the work of naming a reason).
    struct ParsedText {
        std::optional<JsonFields::Json> tree;
        std::string why;
    };
    // The text as FromText reads it: a stage's text is unpacked first when `stageText`.
    static ParsedText ParseText(std::string_view text, bool nameReason, bool stageText = false);

    // A record from JSON text read by ParseText; none with the reason in `error` (none
    // given: the same refusals).
    template <typename T>
    static std::optional<T> FromParsed(const ParsedText& parsed, std::string* error) {
        try {
            if (!parsed.tree) {
                if (error) *error = parsed.why;
                return std::nullopt;
            }
            if (!parsed.tree->is_object()) throw JsonFields::ReadError("not a JSON object");
            T record;
            from_json(*parsed.tree, record);
            return record;
        } catch (const std::exception& e) {
            if (error) *error = e.what();
        } catch (...) {
            if (error) *error = "unknown error";
        }
        return std::nullopt;
    }

    // A record from JSON text (a stage text is unpacked first unless `unpackStage` is
    // false); none with the reason in `error` (none given: the same refusals, without
    // the work of naming a reason).
    template <typename T>
    static std::optional<T> FromText(std::string_view text, std::string* error, bool unpackStage = true) {
        return FromParsed<T>(ParseText(text, error != nullptr, std::is_same_v<T, Stage> && unpackStage), error);
    }

    // ---- data files ----------------------------------------------------------------
    static std::optional<WorldData> LoadWorld(int dataSet);
    static bool SaveGame(const WorldData& world, int dataSet);
    static void SaveGame_Mission(int stage, MissionType type);
    // The tables come back shaped 10 x 21 and 5 x 15 with their totals worked out; a
    // missing or broken table gives all zeros (every draw the plain outcome) and a log line.
    static MysteryData LoadMysteryData(int dataSet);
    static bool SaveMysteryData(const MysteryData& data, int dataSet);
    static S_TreeData LoadSTreeData(int dataSet);
    static bool SaveSTreeData(const S_TreeData& data, int dataSet);

private:
    static std::string Quoted(std::string_view name, bool escaped) {
        return escaped ? "\\\"" + std::string(name) + "\\\"" : "\"" + std::string(name) + "\"";
    }
};
