#!/usr/bin/env python3
"""Writes the readable stage records tools/stages/56.json to 70.json from the small layouts
below (the letters are those of stage_layout.py); tools/stages/pack.sh then packs them with
`match3 stage pack`."""
import os
import sys

from stage_layout import build, write


STAGES = [
    {"n": 56, "family": "OrderN", "moves": 24, "stars": (4000, 8000, 12000),
     "goals": [("Blue", 24), ("Green", 24)],
     "rows": [".........", ".........", "..r...r..", ".........", "....r....",
              ".........", "..r...r..", ".........", "........."]},
    {"n": 57, "family": "Food", "moves": 28, "stars": (4000, 8000, 12000),
     "goals": [("StrawberryCake", 2)], "foodLine": [False, False, True, False, False, False, True, False, False],
     "extra": {"food_MaxExist": 1, "food_Interval": 3, "food_SpawnCnt": 2},
     "belts": [[(x, 4) for x in range(9)]],
     "rows": [".........", ".........", ".........", ".........", ".........",
              ".........", ".........", ".........", "fffffffff"]},
    {"n": 58, "family": "Jam", "moves": 26, "stars": (4000, 8000, 12000), "goals": [("Jam", 60)],
     "rows": [".........", ".m.....m.", ".........", "...jjj...", "..mjjjm..",
              "...jjj...", ".........", ".m.....m.", "........."]},
    {"n": 59, "family": "IceCream", "moves": 26, "stars": (4000, 8000, 12000), "goals": [("IceCream", 6)],
     "rows": [".........", "..c...c..", ".........", ".........", ".........",
              ".........", "..c...c..", "....i....", "...i.i..."]},
    {"n": 60, "family": "Bear", "moves": 30, "stars": (4000, 8000, 12000), "goals": [("Bear", 3)],
     "extra": {"Bear_MaxExist": 1, "Bear_Interval": 4,
               "GemvarTreeItem": ["Bomb", "Line_X", "Line_Y", "Line_C"],
               "GemvarTreeItemColor": ["Rnd", "Rnd", "Rnd", "Rnd"]},
     "rows": [".........", ".........", ".........", "...Gg....", "...gg....",
              ".........", ".........", ".........", "eeeeeeeee"]},
    {"n": 61, "family": "OrderN", "moves": 28, "stars": (4000, 8000, 12000), "goals": [("Bottle", 8)],
     "keyLine": [True] * 9, "extra": {"Key_MinExist": 1, "Key_MaxExist": 2, "Key_Interval": 3, "Key_SpawnCnt": 6},
     "rows": [".........", "....k....", ".........", "..b...b..", ".........",
              "..b...b..", ".........", ".........", "........."]},
    {"n": 62, "family": "OrderN", "moves": 25, "stars": (4000, 8000, 12000), "goals": [("S_Tree", 15)],
     "extra": {"S_Tree_SettingType": "Easy"},
     "rows": [".........", ".........", ".t.....t.", ".........", "...t.t...",
              ".........", ".t.....t.", ".........", "...t....."]},
    {"n": 63, "family": "Score", "moves": 22, "stars": (5000, 9000, 14000), "goals": [("Score", 5000)],
     "extra": {"GemvarTreeItem": ["Bomb", "Bomb", "Line_C", "Rainbow"],
               "GemvarTreeItemColor": ["Rnd", "Rnd", "Rnd", "None"]},
     "belts": [[(x, 7) for x in range(9)]],
     "rows": [".........", ".........", ".Gg...Gg.", ".gg...gg.", ".........",
              ".........", ".........", ".........", "........."]},
    {"n": 64, "family": "OrderS", "moves": 26, "stars": (4000, 8000, 12000), "goals": [("Line", 8)],
     "rows": [".........", ".r.....r.", ".........", "...r.r...", ".........",
              "...r.r...", ".........", ".r.....r.", "........."]},
    {"n": 65, "family": "Wafer", "moves": 28, "stars": (4000, 8000, 12000), "goals": [("Wafer", 25)],
     "rows": [".........", ".........", "..wwwww..", "..wmwmw..", "..wwmww..",
              "..wmwmw..", "..wwwww..", ".........", "........."]},
    {"n": 66, "family": "OrderN", "moves": 24, "stars": (4000, 8000, 12000),
     "goals": [("Red", 20), ("Purple", 20)], "chameleonLine": [True] * 9,
     "extra": {"Chameleon_MinExist": 2, "Chameleon_MaxExist": 4, "Chameleon_Interval": 2, "Chameleon_SpawnCnt": 8},
     "rows": [".........", ".c.....c.", ".........", ".........", "...c.c...",
              ".........", ".........", ".c.....c.", "........."]},
    {"n": 67, "family": "Food", "moves": 30, "stars": (4000, 8000, 12000),
     "goals": [("ChocolatePiece", 2)], "foodLine": [False, True, False, False, False, False, False, True, False],
     "extra": {"food_MaxExist": 1, "food_Interval": 3, "food_SpawnCnt": 2},
     "belts": [[(1, y) for y in range(2, 7)] + [(x, 6) for x in range(2, 8)] + [(7, y) for y in range(5, 1, -1)]],
     "rows": [".........", ".........", ".........", ".........", ".........",
              ".........", ".........", ".........", "fffffffff"]},
    {"n": 68, "family": "Jam", "moves": 28, "stars": (4000, 8000, 12000), "goals": [("Jam", 56)],
     "extra": {"GemvarTreeItem": ["Bomb", "Line_X", "Line_Y", "Bomb"],
               "GemvarTreeItemColor": ["Rnd", "Rnd", "Rnd", "Rnd"]},
     "rows": [".........", ".........", "...jjj...", "...Gg....", "...ggj...",
              "...jjj...", ".........", ".........", "........."]},
    {"n": 69, "family": "IceCream", "moves": 28, "stars": (4000, 8000, 12000), "goals": [("IceCream", 6)],
     "rows": [".........", ".r.....r.", ".........", "..i...i..", "....r....",
              "..i...i..", ".........", ".r.i.i.r.", "........."]},
    {"n": 70, "family": "Bear", "moves": 30, "stars": (4000, 8000, 12000), "goals": [("Bear", 3)],
     "extra": {"Bear_MaxExist": 1, "Bear_Interval": 4},
     "belts": [[(x, 3) for x in range(8, -1, -1)]],
     "rows": [".........", ".........", ".........", ".........", ".........",
              ".........", ".........", ".........", "eeeeeeeee"]},
]


def main():
    out = os.path.dirname(os.path.abspath(__file__))
    for spec in STAGES:
        write(os.path.join(out, "%d.json" % spec["n"]), build(spec))
    return 0


if __name__ == "__main__":
    sys.exit(main())
