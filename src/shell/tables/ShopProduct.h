#pragma once
#include <string>

// A gold pack of the shop ("Table/12_shop"): the store's product id, the gold it pays and the
// price as the store shows it.
struct ShopProduct {
    int index = 0;
    std::string id;
    int gold = 0;
    std::string price;
};
