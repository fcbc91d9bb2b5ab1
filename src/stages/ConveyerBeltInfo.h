#pragma once
#include "stages/ConveyerBeltDir.h"
#include "stages/ConveyerBeltType.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

// The belt data of one cell, stored as JSON in the cell's belt panel entry (its addData):
// {"Type": "Start", "Dir_In": "Left", "Dir_Out": "Right", "WaropIndex": 36}. WaropIndex is
// the board index of the belt's Start cell, written into every cell of the belt.
struct ConveyerBeltInfo {
    ConveyerBeltType Type = ConveyerBeltType::Start;
    ConveyerBeltDir Dir_In = ConveyerBeltDir::Left;
    ConveyerBeltDir Dir_Out = ConveyerBeltDir::Right;
    int WaropIndex = 0;

    // The record in `text`; none (with the reason in `error`) for text that is not one.
    static std::optional<ConveyerBeltInfo> Parse(const std::string& text, std::string* error = nullptr);
    std::string ToJson() const;
};

void to_json(nlohmann::ordered_json& j, const ConveyerBeltInfo& v);
void from_json(const nlohmann::ordered_json& j, ConveyerBeltInfo& v);
