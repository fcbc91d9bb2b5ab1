#pragma once
#include <string>

// A coupon row ("Table/10_cp"); nothing reads it.
struct CpInfo {
    std::string num;
    int value = 0;
};
