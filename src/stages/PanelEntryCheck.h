#pragma once
#include "stages/Stage.h"

#include <string>
#include <string_view>

// The panel entries of a stage that the board cannot lay out safely: a kind the game does
// not know, a shared part without its owner part (a stele share, tree or cake parts B to D),
// a stele reaching past the board, a colour code out of range, a belt whose record does not
// read or does not join up, an ice cream with no layer. Each such entry is logged and dropped;
// the rest of the stage is kept and starts as usual.
class PanelEntryCheck {
public:
    PanelEntryCheck() = delete;

    // Drops the bad entries of `stage`, logging one line each; returns how many it dropped.
    static int Apply(Stage& stage, std::string_view stageName);
    // Why one entry of cell `cell` cannot be laid out, or "" when it can. Entries are judged
    // in set-up order, against the entries kept before them.
    static std::string Problem(const Stage& stage, int cell, const PanelData& entry);

    // The cells a stele of type `steleType` covers from its owner cell, in list order, or none
    // when the type is unknown or the stele reaches past the board.
    static std::vector<int> SteleCells(int owner, int steleType);
};
