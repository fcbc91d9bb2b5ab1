/*
 * Converts a belt record to and from JSON text. Parse checks shape, syntax and required members
 * before from_json fills the fields; ToJson goes through to_json.
 */
#include "stages/ConveyerBeltInfo.h"

#include "stages/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const ConveyerBeltInfo& v) {
    // An ordered object writes its members in the order they are assigned below.
    j = nlohmann::ordered_json::object();
    j["Type"] = JsonFields::Write(v.Type);
    j["Dir_In"] = JsonFields::Write(v.Dir_In);
    j["Dir_Out"] = JsonFields::Write(v.Dir_Out);
    j["WaropIndex"] = JsonFields::Write(v.WaropIndex);
}

void from_json(const nlohmann::ordered_json& j, ConveyerBeltInfo& v) {
    JsonFields::Field(j, "Type", v.Type);
    JsonFields::Field(j, "Dir_In", v.Dir_In);
    JsonFields::Field(j, "Dir_Out", v.Dir_Out);
    JsonFields::Field(j, "WaropIndex", v.WaropIndex);
}

std::optional<ConveyerBeltInfo> ConveyerBeltInfo::Parse(const std::string& text, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<ConveyerBeltInfo> {
        if (error) *error = why;
        return std::nullopt;
    };
    // An empty string means the shape passed; this runs on the raw text before a tree is built.
    if (const std::string shape = JsonFields::CheckShape(text); !shape.empty()) return fail(shape);
    // With exceptions turned off, bad syntax gives a discarded value instead of a throw.
    const auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("not an object");
    // Looking for the members first lets the error name the absent one, such as "no Dir_Out".
    for (const char* member : {"Type", "Dir_In", "Dir_Out", "WaropIndex"})
        if (!j.contains(member)) return fail(std::string("no ") + member);
    ConveyerBeltInfo info;
    try {
        from_json(j, info);
    } catch (const JsonFields::ReadError& e) {
        // A member with an unreadable value ends here, and the partly filled info is dropped.
        return fail(e.what());
    }
    return info;
}

std::string ConveyerBeltInfo::ToJson() const {
    nlohmann::ordered_json j;
    to_json(j, *this);
    return j.dump();
}
