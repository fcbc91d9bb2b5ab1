#pragma once
#include <string>

namespace testsupport {

struct BinaryRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the game binary (our own fixed arguments only) with standard error kept apart.
BinaryRun Match3(const std::string& args);

} // namespace testsupport
