#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>

// A settings record kept in the resources ("Data/Data"); it carries no fields yet.
class Data {
public:
    // Loaded afresh on every call; none, with a log line, when the resource is missing or
    // is not a JSON object.
    static std::optional<Data> Instance();

    bool operator==(const Data&) const = default;
};

void to_json(nlohmann::ordered_json& j, const Data& v);
void from_json(const nlohmann::ordered_json& j, Data& v);
