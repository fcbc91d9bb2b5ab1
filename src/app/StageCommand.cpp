/*
 * Turns a readable stage record into the packed text of a stage file and back. Pack parses and
 * judges the record, keeps a plain copy, shuffles and packs the other, then reads the packed text
 * back and compares it with the copy before anything is written. Unpack reads a stage file and
 * prints the record as indented JSON. Both write through Emit, to a file or to standard output,
 * and report trouble through Fail, whose return value is the exit code.
 */
#include "app/StageCommand.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "stages/DataManager.h"
#include "stages/StageRules.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

int Fail(const std::string& message) {
    std::cerr << "stage: " << message << "\n";
    return 1;
}

// Stable across runs and machines, so packing the same record twice gives the same file.
uint64_t TextSeed(std::string_view text) {
    // Each byte is mixed in by xor and then a multiplication that wraps at 64 bits, so the order
    // of the bytes counts. The unsigned char keeps bytes above 127 from being sign-extended, which
    // would make the result depend on the platform's char.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Without a path the text goes to standard output: a stage file behind a UTF-8 byte order mark and
// nothing added at its end, the readable record without the mark but with a closing newline.
bool Emit(const std::optional<std::string>& out, const std::string& text, bool withMark) {
    if (out) return withMark ? JFileMgr::File_Create_String(*out, text)
                             : JFileMgr::File_Create(*out, std::vector<uint8_t>(text.begin(), text.end()));
    if (withMark) std::cout << "\xEF\xBB\xBF";
    std::cout << text;
    if (!withMark) std::cout << "\n";
    // Flushed before the stream is tested, so that a write failing late still gives false.
    std::cout.flush();
    return static_cast<bool>(std::cout);
}

int Pack(const std::string& input, const std::optional<std::string>& out, std::optional<uint64_t> seed) {
    const auto text = JFileMgr::File_Read_String(input);
    if (!text) return Fail("cannot read " + input);
    std::string error;
    auto record = DataManager::FromText<Stage>(*text, &error, false);
    if (!record) return Fail(input + " is not a stage record: " + error);
    if (const std::string why = StageRules::Problem(*record, StageRules::StageNumberOf(input)); !why.empty())
        return Fail(input + " cannot be played: " + why);
    // The three keys take no part in the comparison at the end, so they are emptied here and again
    // in the record read back.
    record->_ORIKey.clear();
    record->_ORCKey.clear();
    record->_ORPKey.clear();
    // ShuffleStage works on the record in place, so the copy to compare with has to be taken
    // before it.
    const Stage plain = *record;

    engine::Random::Seed(seed.value_or(TextSeed(*text)));
    DataManager::ShuffleStage(*record);
    const std::string packed = DataManager::WriteStageText(*record);

    // The packing is plain text substitution; refuse a record it would not give back.
    auto check = DataManager::ReadStageText(packed, input);
    if (!check) return Fail(input + " does not load back after packing (see the log above)");
    check->_ORIKey.clear();
    check->_ORCKey.clear();
    check->_ORPKey.clear();
    if (!(*check == plain)) return Fail(input + " holds text the stage file cannot carry (* > < ^ or a quoted @ or !)");

    if (!Emit(out, packed, true)) return Fail("cannot write " + out.value_or("stdout"));
    return 0;
}

int Unpack(const std::string& input, const std::optional<std::string>& out) {
    const auto text = JFileMgr::File_Read_String(input);
    if (!text) return Fail("cannot read " + input);
    auto record = DataManager::UnpackStageText(*text, input);
    if (!record) return Fail(input + " is not a stage file (see the log above)");
    // The keys are left empty in the readable record; Pack empties them anyway before it shuffles.
    record->_ORIKey.clear();
    record->_ORCKey.clear();
    record->_ORPKey.clear();
    if (!Emit(out, JsonWriter::Pretty(JsonFields::Write(*record)), false))
        return Fail("cannot write " + out.value_or("stdout"));
    return 0;
}

} // namespace

using engine::cli::ArgKind;

const engine::cli::CommandSyntax& StagePackSyntax() {
    static const engine::cli::CommandSyntax syntax{
        .name = "stage pack",
        .summary = "packs a readable stage record into a stage file (to standard output without -o)",
        .operands = "FILE.json",
        .minOperands = 1,
        .maxOperands = 1,
        .options = {
            {.name = "-o", .kind = ArgKind::OutputFile, .value = "OUT", .help = "the stage file to write"},
            {.name = "--seed", .kind = ArgKind::Unsigned, .value = "N",
             .help = "the shuffle seed (default: a hash of the record)"},
        }};
    return syntax;
}

const engine::cli::CommandSyntax& StageUnpackSyntax() {
    static const engine::cli::CommandSyntax syntax{
        .name = "stage unpack",
        .summary = "prints the readable record of a stage file",
        .operands = "FILE",
        .minOperands = 1,
        .maxOperands = 1,
        .options = {
            {.name = "-o", .kind = ArgKind::OutputFile, .value = "OUT", .help = "the file to write it to"},
        }};
    return syntax;
}

namespace {
// nullopt is what Emit takes as standard output.
std::optional<std::string> Output(const engine::cli::ParsedArgs& args) {
    if (!args.Has("-o")) return std::nullopt;
    return args.Text("-o");
}
} // namespace

int StagePack(const engine::cli::ParsedArgs& args) {
    // Optional, so that --seed 0 is a seed of its own and not the same as no seed, which falls
    // back to the hash.
    std::optional<uint64_t> seed;
    if (args.Has("--seed")) seed = args.Unsigned("--seed", 0);
    // The syntax asks for exactly one operand, so at(0) finds it.
    return Pack(args.Operands().at(0), Output(args), seed);
}

int StageUnpack(const engine::cli::ParsedArgs& args) { return Unpack(args.Operands().at(0), Output(args)); }
