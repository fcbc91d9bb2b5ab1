#pragma once
#include "stages/ItemType.h"

#include <string>

// A piece the in-stage ad present may give, with its weight ("Table/14_adbonus").
// prob_index is the running sum of prob up to this row; total_prob the sum over the table.
struct ADPresentData {
    int index = 0;
    ItemType item_type = ItemType::None;
    std::string decs;
    int prob = 0;
    int prob_index = 0;

    static inline int total_prob = 0;
};
