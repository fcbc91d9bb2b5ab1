#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace OmbrixLoader {

// The permutation that shuffles a stage's cell arrays in its file, so that reading the
// file plainly does not show the board.
class ObfuscationBoardData {
public:
    ObfuscationBoardData() = delete;

    // c + 1 passes of swapping every position with a uniformly drawn one; the text form of
    // the result is left in str_array.
    static std::vector<int> Obfuscate(int n, int c);
    // Every entry in decimal followed by one space.
    static std::string ToText(const std::vector<int>& permutation);
    // The entries of a text form; pieces that are not decimal integers are skipped.
    static std::vector<int> Revert(std::string_view text);
    // Whether the list holds every number from 0 to n - 1 exactly once.
    static bool IsPermutation(const std::vector<int>& permutation, int n);

    static std::string str_array;
};

} // namespace OmbrixLoader
