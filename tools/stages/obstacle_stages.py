#!/usr/bin/env python3
"""Writes the readable stage records tools/stages/56.json to 70.json from the small layouts
below; tools/stages/pack.sh then packs them with `match3 stage pack`.

A layout is nine rows of nine cells:
  .  a floor cell with a piece of a random colour      #  a hole
  r  a ring of a random appearing colour (no piece)    R  a red ring
  b  a bottle cage of two levels over a piece          B  a bottle cage of one level
  m  a magic-colour tile under a piece                 c  a chameleon
  t  a tree panel of three hits (no piece)             k  a key
  G  the top-left cell of a gem tree (the three cells right, below and diagonally
     below right are its other parts)
  j  jam under a piece                                 i  an ice-cream block (no piece)
  w  a wafer floor under a piece                       f  a food arrival under a piece
  e  a bear start under a piece                        _  a floor cell without a piece
Belts are paths of cells, Start first: each cell's sides are taken from its neighbours on the
path; the Start opens on the side opposite its way out, the End on the side opposite its way in.
"""
import json
import os
import sys

W = H = 9
SIDES = {(-1, 0): "Left", (0, -1): "Top", (1, 0): "Right", (0, 1): "Bottom"}
OPPOSITE = {"Left": "Right", "Right": "Left", "Top": "Bottom", "Bottom": "Top"}


def entry(kind, defence=-1, value=0, add=None):
    e = {"paneltype": kind, "defence": defence, "value": value}
    if add is not None:
        e["addData"] = add
    return e


def side(a, b):
    return SIDES[(b[0] - a[0], b[1] - a[1])]


def build(spec):
    rows = spec["rows"]
    assert len(rows) == H and all(len(r) == W for r in rows), spec["n"]
    panels, items, colors = [], [], []
    for y in range(H):
        for x in range(W):
            c = rows[y][x]
            i = x + W * y
            stack = [entry("Default_Empty" if c == "#" else "Default_Full")]
            item = "Normal"
            if c in "#_rRtiG":
                item = "None"
            if c in "gG":
                item = "None"
            if c == "r":
                stack.append(entry("Ring", 7))
            elif c == "R":
                stack.append(entry("Ring", 1))
            elif c == "b":
                stack.append(entry("Bottle_Cage", 2))
            elif c == "B":
                stack.append(entry("Bottle_Cage", 1))
            elif c == "m":
                stack.append(entry("MagicColor", 1))
            elif c == "c":
                item = "Chameleon"
            elif c == "k":
                item = "Key"
            elif c == "t":
                stack.append(entry("S_Tree", 3))
            elif c == "G":
                stack.append(entry("GemvarTree_A", 1))
            elif c == "g":
                left = x > 0 and rows[y][x - 1] == "G"
                up = y > 0 and rows[y - 1][x] == "G"
                diag = x > 0 and y > 0 and rows[y - 1][x - 1] == "G"
                part = "GemvarTree_B" if left else "GemvarTree_C" if up else "GemvarTree_D" if diag else None
                assert part, (spec["n"], x, y)
                stack.append(entry(part, 1))
            elif c == "j":
                stack.append(entry("Jam", -1))
            elif c == "i":
                stack.append(entry("IceCream_Block", 1))
            elif c == "w":
                stack.append(entry("Wafer_floor", 1))
            elif c == "f":
                stack.append(entry("FoodArrive"))
            elif c == "e":
                stack.append(entry("JellyBearStart"))
            panels.append(stack)
            items.append(item)
            colors.append("Rnd")
    for path in spec.get("belts", []):
        key = path[0][0] + W * path[0][1]
        for k, cell in enumerate(path):
            out = side(cell, path[k + 1]) if k + 1 < len(path) else None
            into = side(cell, path[k - 1]) if k > 0 else None
            if out is None:
                out = OPPOSITE[into]
            if into is None:
                into = OPPOSITE[out]
            kind = "Start" if k == 0 else "End" if k == len(path) - 1 else "Mid"
            info = json.dumps({"Type": kind, "Dir_In": into, "Dir_Out": out, "WaropIndex": key})
            panels[cell[0] + W * cell[1]].append(entry("ConveyerBelt", -1, 0, info))

    family = spec["family"]
    flags = {
        "OrderN": "isOrderNMission", "OrderS": "isOrderSMission", "Wafer": "isWaferMission",
        "Food": "isFoodMission", "Bear": "isBearMission", "IceCream": "isIceCreamMission",
        "Jam": "isJamMission", "Score": "isScoreMission",
    }
    line = [True] * W
    none = [False] * W
    record = {
        "DropDirs": [], "isUseGravity": False,
        "panels": [{"listinfo": s} for s in panels], "items": items, "colors": colors, "focus": [],
        "defaultSpawnLine": line,
        "foodSpawnLine": spec.get("foodLine", none), "SpiralSpawnLine": none, "DonutSpawnLine": none,
        "TimeBombSpawnLine": none, "MysterySpawnLine": none,
        "ChameleonSpawnLine": spec.get("chameleonLine", none), "KeySpawnLine": spec.get("keyLine", none),
        "defaultSpawnLineY": none, "foodSpawnLineY": none, "SpiralSpawnLineY": none, "DonutSpawnLineY": none,
        "TimeBombSpawnLineY": none, "MysterySpawnLineY": none, "ChameleonSpawnLineY": none,
        "KeySpawnLineY": none,
        "appearColor": spec.get("colors", [True, True, True, True, True, False]),
        "scoreStar1": spec["stars"][0], "scoreStar2": spec["stars"][1], "scoreStar3": spec["stars"][2],
        "limit_Move": spec["moves"], "missionType": family,
    }
    for f in flags.values():
        record[f] = False
    record["isPVPJamMission"] = False
    record["isPVPMission"] = False
    record[flags[family]] = True
    record["missionInfo"] = [{"type": family, "kind": k, "count": n} for k, n in spec["goals"]]
    record.update(spec.get("extra", {}))
    return record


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
        with open(os.path.join(out, "%d.json" % spec["n"]), "w", encoding="utf-8") as f:
            json.dump(build(spec), f, ensure_ascii=False, indent="\t")
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
