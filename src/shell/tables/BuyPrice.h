#pragma once
#include <string>

// A price or a gold amount, read by position ("Table/8_buyprice").
struct BuyPrice {
    int index = 0;
    std::string type;
    int typeindex = 0;
    int buyprice = 0;
};
