#!/usr/bin/env python3
# Writes the readable stage records 41 to 55 (tools/stages/N.json), each built around one or
# two obstacles. Run from the repository root, then pack them: tools/stages/pack.sh.
import json, copy, sys

BASE = json.load(open('tools/stages/22.json', encoding='utf-8-sig'))
FULL = {"paneltype": "Default_Full", "defence": -1, "value": 0}
EMPTY = {"paneltype": "Default_Empty", "defence": -1, "value": 0}
BLOCKS = {"Bread_Block", "Cracker", "Fixed_Block", "IceCream_Block", "IceCream_Creator",
          "Cake_A", "Cake_B", "Cake_C", "Cake_D"}
FAMILY_FLAGS = ["isOrderNMission", "isOrderSMission", "isWaferMission", "isFoodMission", "isBearMission",
                "isIceCreamMission", "isJamMission", "isPVPJamMission", "isScoreMission", "isPVPMission"]
FLAG_OF = {"OrderN": "isOrderNMission", "OrderS": "isOrderSMission", "Wafer": "isWaferMission",
           "Food": "isFoodMission", "IceCream": "isIceCreamMission", "Jam": "isJamMission",
           "Score": "isScoreMission", "Bear": "isBearMission"}

def P(t, d=1, v=0):
    return {"paneltype": t, "defence": d, "value": v}

def build(n, family, rows, legend, goals, moves, stars, specials=(), extra=None):
    s = copy.deepcopy(BASE)
    panels, items, colors = [], [], []
    for y in range(9):
        for x in range(9):
            ch = rows[y][x]
            if ch == '#':
                panels.append({"listinfo": [EMPTY]}); items.append("None"); colors.append("None"); continue
            entries = legend(ch, x, y) if ch != '.' else []
            panels.append({"listinfo": [FULL] + entries})
            block = any(e["paneltype"] in BLOCKS for e in entries)
            items.append("None" if block else "Normal")
            colors.append("None" if block else "Rnd")
    # Every cell must be refillable: a cell below something that holds its piece or stands in
    # place of one needs a diagonal neighbour above that lets pieces through.
    STOP = BLOCKS | {"Lolly_Cage", "Ice_Cage"}
    def stops(x, y):
        if not (0 <= x < 9 and 0 <= y < 9) or rows[y][x] == '#': return True
        return any(e["paneltype"] in STOP for e in panels[x + 9 * y]["listinfo"])
    for y in range(1, 9):
        for x in range(9):
            if rows[y][x] == '#' or any(e["paneltype"] in BLOCKS for e in panels[x + 9 * y]["listinfo"]): continue
            if stops(x, y - 1) and stops(x - 1, y - 1) and stops(x + 1, y - 1):
                sys.exit("stage %d: cell %d,%d cannot be refilled" % (n, x, y))
    for (x, y, kind) in specials:
        items[x + 9 * y] = kind
    s["panels"], s["items"], s["colors"] = panels, items, colors
    s["missionType"] = family
    for f in FAMILY_FLAGS: s[f] = False
    s[FLAG_OF[family]] = True
    # A count of None is what the board holds of the goal's obstacle, as the goal keeper
    # counts it at the start.
    def held(kind):
        layers = {"LollyCage": "Lolly_Cage", "IceCage": "Ice_Cage", "Bread": "Bread_Block",
                  "Wafer": "Wafer_floor", "IceCream": "IceCream_Block"}
        if kind in layers:
            return sum(e["defence"] for c in panels for e in c["listinfo"] if e["paneltype"] == layers[kind])
        if kind == "Cracker":
            return sum(1 for c in panels for e in c["listinfo"] if e["paneltype"] == "Cracker")
        if kind == "Jam":
            return sum(1 for c, it in zip(panels, items)
                       if it != "None" and not any(e["paneltype"] == "Jam" for e in c["listinfo"]))
        raise ValueError(kind)
    s["missionInfo"] = [{"type": family, "kind": k, "count": c if c is not None else held(k)} for (k, c) in goals]
    s["limit_Move"] = moves
    s["scoreStar1"], s["scoreStar2"], s["scoreStar3"] = stars
    s["focus"] = []
    s["isUseGravity"] = False
    s["DropDirs"] = []
    for k, v in (extra or {}).items(): s[k] = v
    with open('tools/stages/%d.json' % n, 'w', encoding='utf-8') as f:
        json.dump(s, f, ensure_ascii=False, indent='\t')
        f.write('\n')

# Two special pieces side by side twice, as from stage 21 on.
PAIRS = [(3, 8, "Line_X"), (4, 8, "Line_Y"), (5, 8, "Bomb"), (6, 8, "Line_X")]
PAIRS_TOP = [(3, 0, "Line_Y"), (4, 0, "Line_X"), (4, 1, "Bomb")]

def simple(mapping):
    return lambda ch, x, y: [P(*e) if isinstance(e, tuple) else P(e) for e in mapping[ch]]

build(41, "OrderN",
      [".........", ".L.L.L.L.", ".........", "..L.L.L..", ".........", "..L.L.L..", ".........", ".L.L.L.L.", "........."],
      simple({'L': [("Lolly_Cage", 2)]}), [("LollyCage", None), ("Red", 20)], 26, (3000, 6000, 9000), PAIRS)
build(42, "OrderN",
      ["#.......#", "..I...I..", "..B...B..", ".I.....I.", ".........", ".J.....J.", "..B...B..", "..J...J..", "#.......#"],
      simple({'I': [("Ice_Cage", 1)], 'J': [("Ice_Cage", 2)], 'B': [("Bread_Block", 2)]}),
      [("IceCage", None), ("Bread", None)], 30, (3500, 7000, 10500), PAIRS_TOP)
build(43, "Score",
      [".........", ".1.2.3.4.", ".........", ".5.7.7.1.", ".........", ".2.3.4.5.", ".........", ".........", "........."],
      lambda ch, x, y: [P("Cracker", int(ch))], [("Score", 6000)], 24, (6000, 9000, 12000), PAIRS)
build(44, "OrderS",
      ["F.......F", ".........", "..B...B..", ".........", "....F....", ".........", "..B...B..", ".........", "F.......F"],
      simple({'F': [("Fixed_Block", 1)], 'B': [("Bread_Block", 1)]}), [("Line", 5), ("Bomb", 2)], 28,
      (3000, 6000, 9000), PAIRS)
build(45, "Wafer",
      [".........", ".........", "..11111..", "..12221..", "..12221..", "..12221..", "..11111..", ".........", "........."],
      simple({'1': [("Wafer_floor", 1)], '2': [("Wafer_floor", 2)]}), [("Wafer", None)], 26, (3000, 6000, 9000), PAIRS)
build(46, "OrderN",
      [".........", ".........", ".1.2.3.4.", ".........", ".4.3.2.1.", ".........", ".5.7.5.7.", ".........", "........."],
      lambda ch, x, y: [P("Cracker", int(ch))], [("Cracker", None), ("Blue", 15)], 26, (3000, 6000, 9000), PAIRS)
def legend47(ch, x, y):
    return {'L': [P("Lolly_Cage", 1)], 'B': [P("Bread_Block", 2)], 'A': [P("FoodArrive", 0)]}[ch]
build(47, "Food",
      [".........", ".........", ".L.....L.", "..B...B..", ".L.....L.", ".........", ".........", ".........", "AAAAAAAAA"],
      legend47, [("StrawberryCake", 2), ("MintCake", 2)], 30, (3000, 6000, 9000), PAIRS_TOP,
      {"foodSpawnLine": [False, True, False, True, False, True, False, True, False], "food_MaxExist": 2,
       "food_Interval": 2, "food_SpawnCnt": 1})
build(48, "Jam",
      ["J.......J", ".........", "..B...B..", ".........", "...JJJ...", ".........", "..B...B..", ".........", "J.......J"],
      simple({'J': [("Jam", -1)], 'B': [("Bread_Block", 1)]}), [("Jam", None)], 32, (4000, 8000, 12000), PAIRS)
build(49, "IceCream",
      [".........", ".........", ".........", ".........", "...1.1...", ".........", "..2...2..", "...121...", "...1C1..."],
      simple({'1': [("IceCream_Block", 1)], '2': [("IceCream_Block", 2)], 'C': [("IceCream_Creator", 1)]}),
      [("IceCream", None)], 28, (3000, 6000, 9000), PAIRS_TOP, {"IceCream_Interval": 2, "IceCreamCreator_Interval": 3})

build(50, "Bear",
      [".........", ".........", "3.......5", "..wwwww..", "..wwwww..", "..wwwww..", "1.......2", ".........", ".e.e.e.e."],
      lambda ch, x, y: {'w': [P("Wafer_floor", 1)], 'e': [P("JellyBearStart", 0)]}.get(ch) or [P("Cracker", int(ch))],
      [("Bear", 12)], 32, (3000, 6000, 9000), PAIRS_TOP, {"Bear_MaxExist": 3, "Bear_Interval": 1})

def cakes(origins, d=3):
    parts = {}
    for (x, y) in origins:
        for (dx, dy, k) in ((0, 0, "Cake_A"), (1, 0, "Cake_B"), (0, 1, "Cake_C"), (1, 1, "Cake_D")):
            parts[(x + dx, y + dy)] = [P(k, d)]
    return parts

C51 = cakes([(1, 2), (6, 2), (3, 5)])
build(51, "OrderN",
      [".........", ".........", ".cc...cc.", ".cc...cc.", ".........", "...cc....", "...cc....", ".........", "........."],
      lambda ch, x, y: C51[(x, y)], [("Green", 22), ("Yellow", 22)], 28, (3500, 7000, 10500), PAIRS)

def steles(defs):
    # defs: (owner x, y, type, covers by cell in list order)
    sizes = {1: (2, 1), 2: (1, 2), 3: (2, 2), 4: (3, 2), 5: (2, 3)}
    out = {}
    for (ox, oy, t, hits) in defs:
        w, h = sizes[t]
        cells = [(ox + dx, oy + dy) for dy in range(h) for dx in range(w)]
        for i, (x, y) in enumerate(cells):
            out[(x, y)] = [P("Stele", t, ox + 9 * oy), P("Stele_Hide", hits[i % len(hits)])]
    return out

S52 = steles([(1, 1, 3, [1, 2]), (5, 4, 4, [1, 1, 2]), (2, 6, 1, [2])])
rows52 = [['.'] * 9 for _ in range(9)]
for (x, y) in S52: rows52[y][x] = 's'
build(52, "OrderN", [''.join(r) for r in rows52], lambda ch, x, y: S52[(x, y)], [("Red", 20)], 28,
      (3500, 7000, 10500), PAIRS)
build(53, "Score",
      ["B.......B", ".I.....I.", "...B.B...", "..I...I..", ".........", "..I...I..", "...B.B...", ".I.....I.", "B.......B"],
      simple({'B': [("Bread_Block", 3)], 'I': [("Ice_Cage", 2)]}), [("Score", 7000)], 24, (7000, 10000, 13000), PAIRS)
C54 = cakes([(3, 3)])
def legend54(ch, x, y):
    if ch == 'c': return C54[(x, y)]
    return [P("Lolly_Cage", 2)]
build(54, "OrderS",
      [".........", ".L.....L.", ".........", "...cc....", "...cc....", ".........", ".........", ".L.....L.", "........."],
      legend54, [("Line", 4), ("Bomb", 3)], 28, (3500, 7000, 10500), PAIRS)
build(55, "Wafer",
      [".........", ".........", "..WWWWW..", "..WLWLW..", "..WWWWW..", "..WLWLW..", "..WWWWW..", ".........", "........."],
      simple({'W': [("Wafer_floor", 1)], 'L': [("Wafer_floor", 1), ("Lolly_Cage", 1)]}), [("Wafer", None)], 26,
      (3000, 6000, 9000), PAIRS)
