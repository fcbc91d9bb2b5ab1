#pragma once
#include "shell/tables/CharacterBuyType.h"

#include <string>

// A selectable character ("Table/13_Character"); row position is the character index.
// The amounts are the grades turned into bonuses when the row is read.
struct CharacterData {
    int index = 0;
    int name_text_index = 0;
    std::string offensive_grade;
    std::string defensive_grade;
    std::string subsidiary_grade;
    int require_stage = 0;
    CharacterBuyType buy_type = CharacterBuyType::NotDefined;
    int buy_price = 0;
    float offensive_amount = 0;
    float defensive_amount = 0;
    float subsidiary_amount = 0;
};
