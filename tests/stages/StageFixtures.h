/*
 * Supplies the stage tests with data: two ready-made records, a temporary folder, the texts of the
 * data files, and altered copies of given texts. PlainStage is the smallest useful record, and
 * RichStage builds on it to reach the branches of writing and packing that a plain one misses.
 * DataFileTexts and Mutants feed the tests that compare two ways of reading the same text. Several
 * tests rely on exact cells and values set here, so a change to a record can break expectations
 * elsewhere.
 */
#pragma once
#include "stages/Stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace stage_fixtures {

// Every cell a playable cell with a random-coloured plain piece.
inline Stage PlainStage() {
    Stage s;
    s.colors.fill(ColorType::Rnd);
    // Exactly the combination that packs to the short form "!"; any other defence or value would
    // be written out in full.
    for (auto& p : s.panels) p.listinfo = {PanelData{PanelType::Default_Full, -1, 0, ""}};
    s.defaultSpawnLine.fill(true);
    // The sixth colour stays off here and is switched on by RichStage.
    for (int i = 0; i < 5; ++i) s.appearColor[static_cast<size_t>(i)] = true;
    s.limit_Move = 20;
    s.isOrderNMission = true;
    s.missionInfo = {{MissionType::OrderN, MissionKind::Red, 10}};
    return s;
}

// A record that uses every kind of field: obstacles, holes, belts with their settings,
// its own gravity, goals, 64-bit scores and values whose names several enumerations share.
inline Stage RichStage() {
    Stage s = PlainStage();
    s.isUseGravity = true;
    // One list per cell, in cell order. Cell 4 then gets three entries, so lists longer than one
    // are covered too.
    for (int i = 0; i < Stage::CellCount; ++i) s.DropDirs.push_back({DROP_DIR::U});
    s.DropDirs[4] = {DROP_DIR::List, DROP_DIR::L, DROP_DIR::R};
    for (int i = 0; i < Stage::CellCount; ++i) {
        // Goes through the entry's value because a value need not equal its position. With 81
        // cells and 26 entries, each item type occurs at least three times.
        s.items[static_cast<size_t>(i)] = static_cast<ItemType>(EnumEntries<ItemType>()[static_cast<size_t>(i) % 26].value);
        s.colors[static_cast<size_t>(i)] = static_cast<ColorType>(i % 8);
    }
    // Replaces the list, so the cell holds nothing but Default_Empty and packs to "@". The cells
    // below mostly add a second panel on top of their Default_Full.
    s.panels[0].listinfo = {{PanelType::Default_Empty, -1, 0, ""}};
    s.panels[10].listinfo.push_back({PanelType::Ice_Cage, 2, 0, ""});
    s.panels[11].listinfo.push_back({PanelType::Stele, 1, 11, ""});
    s.panels[12].listinfo.push_back({PanelType::Stele_Hide, 1, 11, ""});
    // The settings are JSON inside a string, so their quotes are escaped when the record is
    // written. This is what reaches the escaped names and keys of the packing.
    s.panels[20].listinfo.push_back(
        {PanelType::ConveyerBelt, 0, 0, "{\"Type\":\"Start\",\"Dir_In\":\"Left\",\"Dir_Out\":\"Bottom\",\"WaropIndex\":1}"});
    s.panels[29].listinfo.push_back(
        {PanelType::ConveyerBelt, 0, 0, "{\"Type\":\"Mid\",\"Dir_In\":\"Top\",\"Dir_Out\":\"Right\",\"WaropIndex\":1}"});
    s.panels[38].listinfo.push_back(
        {PanelType::ConveyerBelt, 0, 0, "{\"Type\":\"End\",\"Dir_In\":\"Left\",\"Dir_Out\":\"Right\",\"WaropIndex\":1}"});
    s.panels[40].listinfo.push_back({PanelType::JellyBearStart, -1, 0, ""});
    s.panels[41].listinfo.push_back({PanelType::Jam, 1, 0, ""});
    s.panels[80].listinfo = {{PanelType::Default_Full, 3, 7, ""}, {PanelType::Wafer_floor, 1, 0, ""}};
    s.focus = {3, 4, 5};
    s.SpiralSpawnLine[8] = true;
    s.KeySpawnLineY[0] = false;
    s.appearColor[5] = true;
    s.scoreStar1 = 1000;
    s.scoreStar2 = 5'000'000'000LL;
    // Close to the limit of a signed 64-bit integer, about 9.22e18, so a narrower type on the way
    // would show.
    s.scoreStar3 = 9'000'000'000'000'000'000LL;
    s.limit_Move = 27;
    s.missionType = MissionType::Stele;
    s.isOrderSMission = s.isWaferMission = s.isJamMission = true;
    s.missionInfo = {{MissionType::OrderN, MissionKind::Yellow, 12},
                     {MissionType::Stele, MissionKind::Stele, 1},
                     {MissionType::OrderS, MissionKind::Bomb_Line, 2},
                     {MissionType::OrderN, MissionKind::None, 0},
                     {MissionType::Food, MissionKind::Hamburger, 3}};
    s.TimeBomb_FirstCount = 12;
    s.Mystery_SettingType = MysterySettingType::Mystery_Hard;
    s.Mystery_MaxExist = 3;
    s.S_Tree_SettingType = S_TreeSettingType::Normal;
    s.GemvarTreeItem = {ItemType::Bomb, ItemType::Rainbow, ItemType::Line_Y, ItemType::None};
    s.GemvarTreeItemColor = {ColorType::None, ColorType::RED, ColorType::ORANGE, ColorType::Rnd};
    return s;
}

// A fresh folder, removed again at the end of the test.
class TempDir {
public:
    // Must be created while a test is running, because the folder is named after the current test.
    // The process id keeps parallel runs apart, but two instances in one test would share the same
    // folder.
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("m3_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The texts of the shipped stage and data files and of the fuzz seeds.
inline std::vector<std::string> DataFileTexts() {
    // The folders are relative, so the tests must run from the directory that holds them; a
    // missing one makes the iterator throw.
    std::vector<std::string> texts;
    for (const char* dir : {"resources/Data", "fuzz/seeds"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.is_regular_file()) {
                // Binary mode keeps the bytes as they are, line breaks included.
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream s;
                s << in.rdbuf();
                texts.push_back(s.str());
            }
    return texts;
}

// Each base changed in one to four places: a token put in, one replaced, bytes cut out.
inline std::vector<std::string> Mutants(const std::vector<std::string>& bases,
                                        const std::vector<std::string>& tokens, int count, unsigned seed) {
    std::mt19937 rng(seed);
    // Returns an index from 0 to n - 1. n must not be 0, since n - 1 would wrap around, so the
    // lists of bases and tokens must both have entries.
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string t = bases[pick(bases.size())];
        for (size_t k = 1 + pick(4); k > 0; --k) {
            // One past the last byte is allowed so that a token can be appended; replacing and
            // erasing skip that position.
            const size_t at = pick(t.size() + 1);
            const std::string& token = tokens[pick(tokens.size())];
            switch (pick(3)) {
            case 0: t.insert(at, token); break;
            case 1: if (at < t.size()) t.replace(at, 1, token); break;
            // Cuts one to three bytes; erase stops at the end of the text by itself.
            default: if (at < t.size()) t.erase(at, 1 + pick(3)); break;
            }
        }
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace stage_fixtures
