/*
 * Converts a stage and its nested records to and from ordered JSON. Writing starts a new object
 * and adds fields by name, so the order of the statements becomes the order in the file; reading
 * fills an existing value. nlohmann finds these overloads by argument-dependent lookup, so they
 * must stay in the namespace of their types. Two helpers make reading more lenient for the tree
 * settings, logging a warning and carrying on. Ranges such as the move limit are not judged here
 * but in StageRules.
 */
#include "stages/StageJson.h"

#include "engine/Log.h"
#include "stages/JsonFields.h"

#include <algorithm>

using JsonFields::Field;
using JsonFields::Write;

namespace {
// The gem tree's four pieces: a list of another length is read as far as it goes and the
// rest keep their defaults, so one short list does not cost the whole stage.
template <class T, size_t N>
void TreeField(const nlohmann::ordered_json& j, const char* name, std::array<T, N>& out) {
    // An absent or null field returns before the length check; otherwise a file that simply leaves
    // it out would be warned about as having 0 entries. An empty array does go on and gets that
    // warning.
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    std::vector<T> list;
    // A vector takes a list of any length, which is compared with N afterwards. A ReadError is not
    // caught here, so only the length is forgiven, not an unreadable entry.
    Field(j, name, list);
    if (list.size() != N)
        engine::LogWarning(std::string(name) + " has " + std::to_string(list.size()) + " entries, not " +
                           std::to_string(N) + "; the missing ones keep their defaults");
    // With N = 4, a list of 3 overwrites slots 0 to 2 and leaves slot 3 as it was, while a list of
    // 6 gives its first 4 and the rest are ignored. The min keeps the copy inside both containers.
    std::copy_n(list.begin(), std::min(list.size(), N), out.begin());
}

// A tree weight row the table does not have falls back to the first one.
void SettingField(const nlohmann::ordered_json& j, const char* name, S_TreeSettingType& out) {
    try {
        Field(j, name, out);
    } catch (const JsonFields::ReadError& e) {
        engine::LogWarning(std::string("Stage ") + e.what() + "; the tree weights use row Basic");
        // Set explicitly, because out may hold another row from before the call. Exceptions other
        // than ReadError still leave this function.
        out = S_TreeSettingType::Basic;
    }
}
} // namespace

void to_json(nlohmann::ordered_json& j, const PanelData& v) {
    j = nlohmann::ordered_json::object();
    j["paneltype"] = Write(v.paneltype);
    j["defence"] = Write(v.defence);
    // The meaning depends on paneltype: for a Stele, StageRules::Problem compares this number with
    // the cell's own index to recognise an owner cell.
    j["value"] = Write(v.value);
    j["addData"] = Write(v.addData);
}

void from_json(const nlohmann::ordered_json& j, PanelData& v) {
    Field(j, "paneltype", v.paneltype);
    Field(j, "defence", v.defence);
    Field(j, "value", v.value);
    Field(j, "addData", v.addData);
}

void to_json(nlohmann::ordered_json& j, const Pannels& v) {
    j = nlohmann::ordered_json::object();
    // The order of the list must survive, because the position in it is the stacking order.
    j["listinfo"] = Write(v.listinfo);
}

// A cell that ends up with no entries is accepted here; StageRules::Problem refuses it later.
void from_json(const nlohmann::ordered_json& j, Pannels& v) { Field(j, "listinfo", v.listinfo); }

void to_json(nlohmann::ordered_json& j, const MissionInfo& v) {
    j = nlohmann::ordered_json::object();
    j["type"] = Write(v.type);
    j["kind"] = Write(v.kind);
    j["count"] = Write(v.count);
}

void from_json(const nlohmann::ordered_json& j, MissionInfo& v) {
    Field(j, "type", v.type);
    Field(j, "kind", v.kind);
    Field(j, "count", v.count);
}

void to_json(nlohmann::ordered_json& j, const Stage& v) {
    // j must be an object before the reserve, since get_ref throws when the stored type is not the
    // one asked for. The 78 fields below fit in the 96 places, so the member list does not have to
    // move while it grows.
    j = nlohmann::ordered_json::object();
    // Room for every field up front: an ordered object copies its members as it grows,
    // and the board's lists come first.
    j.get_ref<nlohmann::ordered_json::object_t&>().reserve(96);
    j["DropDirs"] = Write(v.DropDirs);
    j["isUseGravity"] = Write(v.isUseGravity);
    // Cells go out in index order, so entry 22 is column 4 of row 2 (4 + 9 * 2). items and colors
    // share that index; reordering one alone would part pieces from their colours.
    j["panels"] = Write(v.panels);
    j["items"] = Write(v.items);
    j["colors"] = Write(v.colors);
    j["focus"] = Write(v.focus);
    j["defaultSpawnLine"] = Write(v.defaultSpawnLine);
    j["foodSpawnLine"] = Write(v.foodSpawnLine);
    j["SpiralSpawnLine"] = Write(v.SpiralSpawnLine);
    j["DonutSpawnLine"] = Write(v.DonutSpawnLine);
    j["TimeBombSpawnLine"] = Write(v.TimeBombSpawnLine);
    j["MysterySpawnLine"] = Write(v.MysterySpawnLine);
    j["ChameleonSpawnLine"] = Write(v.ChameleonSpawnLine);
    j["KeySpawnLine"] = Write(v.KeySpawnLine);
    j["defaultSpawnLineY"] = Write(v.defaultSpawnLineY);
    j["foodSpawnLineY"] = Write(v.foodSpawnLineY);
    j["SpiralSpawnLineY"] = Write(v.SpiralSpawnLineY);
    j["DonutSpawnLineY"] = Write(v.DonutSpawnLineY);
    j["TimeBombSpawnLineY"] = Write(v.TimeBombSpawnLineY);
    j["MysterySpawnLineY"] = Write(v.MysterySpawnLineY);
    j["ChameleonSpawnLineY"] = Write(v.ChameleonSpawnLineY);
    j["KeySpawnLineY"] = Write(v.KeySpawnLineY);
    j["appearColor"] = Write(v.appearColor);
    j["scoreStar1"] = Write(v.scoreStar1);
    j["scoreStar2"] = Write(v.scoreStar2);
    j["scoreStar3"] = Write(v.scoreStar3);
    j["limit_Move"] = Write(v.limit_Move);
    j["missionType"] = Write(v.missionType);
    j["isOrderNMission"] = Write(v.isOrderNMission);
    j["isOrderSMission"] = Write(v.isOrderSMission);
    j["isWaferMission"] = Write(v.isWaferMission);
    j["isFoodMission"] = Write(v.isFoodMission);
    j["isBearMission"] = Write(v.isBearMission);
    j["isIceCreamMission"] = Write(v.isIceCreamMission);
    j["isJamMission"] = Write(v.isJamMission);
    j["isPVPJamMission"] = Write(v.isPVPJamMission);
    j["isScoreMission"] = Write(v.isScoreMission);
    j["isPVPMission"] = Write(v.isPVPMission);
    j["missionInfo"] = Write(v.missionInfo);
    // The spawn groups are not uniform: food has no MinExist, and Bear has neither MinExist nor
    // SpawnCnt. Check the members in Stage before copying a group's pattern.
    j["food_MaxExist"] = Write(v.food_MaxExist);
    j["food_Interval"] = Write(v.food_Interval);
    j["food_SpawnCnt"] = Write(v.food_SpawnCnt);
    j["Spiral_MinExist"] = Write(v.Spiral_MinExist);
    j["Spiral_MaxExist"] = Write(v.Spiral_MaxExist);
    j["Spiral_Interval"] = Write(v.Spiral_Interval);
    j["Spiral_SpawnCnt"] = Write(v.Spiral_SpawnCnt);
    j["Donut_MinExist"] = Write(v.Donut_MinExist);
    j["Donut_MaxExist"] = Write(v.Donut_MaxExist);
    j["Donut_Interval"] = Write(v.Donut_Interval);
    j["Donut_SpawnCnt"] = Write(v.Donut_SpawnCnt);
    j["TimeBomb_MinExist"] = Write(v.TimeBomb_MinExist);
    j["TimeBomb_MaxExist"] = Write(v.TimeBomb_MaxExist);
    j["TimeBomb_Interval"] = Write(v.TimeBomb_Interval);
    j["TimeBomb_SpawnCnt"] = Write(v.TimeBomb_SpawnCnt);
    j["TimeBomb_FirstCount"] = Write(v.TimeBomb_FirstCount);
    j["Bear_MaxExist"] = Write(v.Bear_MaxExist);
    j["Bear_Interval"] = Write(v.Bear_Interval);
    j["IceCream_Interval"] = Write(v.IceCream_Interval);
    j["IceCreamCreator_Interval"] = Write(v.IceCreamCreator_Interval);
    j["Mystery_SettingType"] = Write(v.Mystery_SettingType);
    j["Mystery_MinExist"] = Write(v.Mystery_MinExist);
    j["Mystery_MaxExist"] = Write(v.Mystery_MaxExist);
    j["Mystery_Interval"] = Write(v.Mystery_Interval);
    j["Mystery_SpawnCnt"] = Write(v.Mystery_SpawnCnt);
    j["Chameleon_MinExist"] = Write(v.Chameleon_MinExist);
    j["Chameleon_MaxExist"] = Write(v.Chameleon_MaxExist);
    j["Chameleon_Interval"] = Write(v.Chameleon_Interval);
    j["Chameleon_SpawnCnt"] = Write(v.Chameleon_SpawnCnt);
    j["Key_MinExist"] = Write(v.Key_MinExist);
    j["Key_MaxExist"] = Write(v.Key_MaxExist);
    j["Key_Interval"] = Write(v.Key_Interval);
    j["Key_SpawnCnt"] = Write(v.Key_SpawnCnt);
    j["S_Tree_SettingType"] = Write(v.S_Tree_SettingType);
    j["GemvarTreeItem"] = Write(v.GemvarTreeItem);
    j["GemvarTreeItemColor"] = Write(v.GemvarTreeItemColor);
    // The three strings are passed through as they stand; neither direction applies them to items,
    // colors or panels.
    j["_ORIKey"] = Write(v._ORIKey);
    j["_ORCKey"] = Write(v._ORCKey);
    j["_ORPKey"] = Write(v._ORPKey);
}

// Pass a newly constructed Stage: a field the file leaves out keeps what v already holds, so a
// reused object would carry values over from the stage before.
void from_json(const nlohmann::ordered_json& j, Stage& v) {
    Field(j, "DropDirs", v.DropDirs);
    Field(j, "isUseGravity", v.isUseGravity);
    Field(j, "panels", v.panels);
    Field(j, "items", v.items);
    Field(j, "colors", v.colors);
    Field(j, "focus", v.focus);
    Field(j, "defaultSpawnLine", v.defaultSpawnLine);
    Field(j, "foodSpawnLine", v.foodSpawnLine);
    Field(j, "SpiralSpawnLine", v.SpiralSpawnLine);
    Field(j, "DonutSpawnLine", v.DonutSpawnLine);
    Field(j, "TimeBombSpawnLine", v.TimeBombSpawnLine);
    Field(j, "MysterySpawnLine", v.MysterySpawnLine);
    Field(j, "ChameleonSpawnLine", v.ChameleonSpawnLine);
    Field(j, "KeySpawnLine", v.KeySpawnLine);
    Field(j, "defaultSpawnLineY", v.defaultSpawnLineY);
    Field(j, "foodSpawnLineY", v.foodSpawnLineY);
    Field(j, "SpiralSpawnLineY", v.SpiralSpawnLineY);
    Field(j, "DonutSpawnLineY", v.DonutSpawnLineY);
    Field(j, "TimeBombSpawnLineY", v.TimeBombSpawnLineY);
    Field(j, "MysterySpawnLineY", v.MysterySpawnLineY);
    Field(j, "ChameleonSpawnLineY", v.ChameleonSpawnLineY);
    Field(j, "KeySpawnLineY", v.KeySpawnLineY);
    Field(j, "appearColor", v.appearColor);
    Field(j, "scoreStar1", v.scoreStar1);
    Field(j, "scoreStar2", v.scoreStar2);
    Field(j, "scoreStar3", v.scoreStar3);
    Field(j, "limit_Move", v.limit_Move);
    // The type, the ten flags and missionInfo are read independently. Nothing here derives one
    // from another, so an edit to a stage file has to keep them in step.
    Field(j, "missionType", v.missionType);
    Field(j, "isOrderNMission", v.isOrderNMission);
    Field(j, "isOrderSMission", v.isOrderSMission);
    Field(j, "isWaferMission", v.isWaferMission);
    Field(j, "isFoodMission", v.isFoodMission);
    Field(j, "isBearMission", v.isBearMission);
    Field(j, "isIceCreamMission", v.isIceCreamMission);
    Field(j, "isJamMission", v.isJamMission);
    Field(j, "isPVPJamMission", v.isPVPJamMission);
    Field(j, "isScoreMission", v.isScoreMission);
    Field(j, "isPVPMission", v.isPVPMission);
    Field(j, "missionInfo", v.missionInfo);
    Field(j, "food_MaxExist", v.food_MaxExist);
    Field(j, "food_Interval", v.food_Interval);
    Field(j, "food_SpawnCnt", v.food_SpawnCnt);
    Field(j, "Spiral_MinExist", v.Spiral_MinExist);
    Field(j, "Spiral_MaxExist", v.Spiral_MaxExist);
    Field(j, "Spiral_Interval", v.Spiral_Interval);
    Field(j, "Spiral_SpawnCnt", v.Spiral_SpawnCnt);
    Field(j, "Donut_MinExist", v.Donut_MinExist);
    Field(j, "Donut_MaxExist", v.Donut_MaxExist);
    Field(j, "Donut_Interval", v.Donut_Interval);
    Field(j, "Donut_SpawnCnt", v.Donut_SpawnCnt);
    Field(j, "TimeBomb_MinExist", v.TimeBomb_MinExist);
    Field(j, "TimeBomb_MaxExist", v.TimeBomb_MaxExist);
    Field(j, "TimeBomb_Interval", v.TimeBomb_Interval);
    Field(j, "TimeBomb_SpawnCnt", v.TimeBomb_SpawnCnt);
    Field(j, "TimeBomb_FirstCount", v.TimeBomb_FirstCount);
    Field(j, "Bear_MaxExist", v.Bear_MaxExist);
    Field(j, "Bear_Interval", v.Bear_Interval);
    Field(j, "IceCream_Interval", v.IceCream_Interval);
    Field(j, "IceCreamCreator_Interval", v.IceCreamCreator_Interval);
    Field(j, "Mystery_SettingType", v.Mystery_SettingType);
    Field(j, "Mystery_MinExist", v.Mystery_MinExist);
    Field(j, "Mystery_MaxExist", v.Mystery_MaxExist);
    Field(j, "Mystery_Interval", v.Mystery_Interval);
    Field(j, "Mystery_SpawnCnt", v.Mystery_SpawnCnt);
    Field(j, "Chameleon_MinExist", v.Chameleon_MinExist);
    Field(j, "Chameleon_MaxExist", v.Chameleon_MaxExist);
    Field(j, "Chameleon_Interval", v.Chameleon_Interval);
    Field(j, "Chameleon_SpawnCnt", v.Chameleon_SpawnCnt);
    Field(j, "Key_MinExist", v.Key_MinExist);
    Field(j, "Key_MaxExist", v.Key_MaxExist);
    Field(j, "Key_Interval", v.Key_Interval);
    Field(j, "Key_SpawnCnt", v.Key_SpawnCnt);
    // An unreadable row costs only a warning here, whereas the Mystery_SettingType read above has
    // no such fallback.
    SettingField(j, "S_Tree_SettingType", v.S_Tree_SettingType);
    // Items and colours are read apart and may differ in length: with three items and four
    // colours, a new stage's last slot pairs the default Line_X with the fourth colour read.
    TreeField(j, "GemvarTreeItem", v.GemvarTreeItem);
    TreeField(j, "GemvarTreeItemColor", v.GemvarTreeItemColor);
    Field(j, "_ORIKey", v._ORIKey);
    Field(j, "_ORCKey", v._ORCKey);
    Field(j, "_ORPKey", v._ORPKey);
}
