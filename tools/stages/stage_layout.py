"""Turns a small stage layout into a readable stage record (the JSON that `match3 stage pack`
packs). Shared by the stage scripts of this folder.

A layout is nine rows of nine cells; the legend below gives each letter's piece and panels
(a script may add letters of its own, see `build`):
  .  a floor cell with a piece of a random colour      #  a hole
  r  a ring of a random appearing colour (no piece)    R  a red ring
  b  a bottle cage of two levels over a piece          B  a bottle cage of one level
  m  a magic-colour tile under a piece                 c  a chameleon
  t  a tree panel of three hits (no piece)             k  a key
  G  the top-left cell of a gem tree (the three cells right, below and diagonally
     below right are its other parts, written g)
  j  jam under a piece                                 i  an ice-cream block (no piece)
  w  a wafer floor under a piece                       f  a food arrival under a piece
  e  a bear start under a piece                        _  a floor cell without a piece
Belts are paths of cells, Start first: each cell's sides are taken from its neighbours on the
path; the Start opens on the side opposite its way out, the End on the side opposite its way in.
"""
import json

W = H = 9
SIDES = {(-1, 0): "Left", (0, -1): "Top", (1, 0): "Right", (0, 1): "Bottom"}
OPPOSITE = {"Left": "Right", "Right": "Left", "Top": "Bottom", "Bottom": "Top"}
FAMILY_FLAGS = {
    "OrderN": "isOrderNMission", "OrderS": "isOrderSMission", "Wafer": "isWaferMission",
    "Food": "isFoodMission", "Bear": "isBearMission", "IceCream": "isIceCreamMission",
    "Jam": "isJamMission", "Score": "isScoreMission",
}

# Panels that hold no piece and let none through; cages hold their piece and let none through.
BLOCKS = {"Bread_Block", "Cracker", "Fixed_Block", "IceCream_Block", "IceCream_Creator", "Cake_A", "Cake_B",
          "Cake_C", "Cake_D", "S_Tree", "Ring", "GemvarTree_A", "GemvarTree_B", "GemvarTree_C", "GemvarTree_D"}
CAGES = {"Lolly_Cage", "Ice_Cage", "Bottle_Cage"}


def entry(kind, defence=-1, value=0, add=None):
    e = {"paneltype": kind, "defence": defence, "value": value}
    if add is not None:
        e["addData"] = add
    return e


def side(a, b):
    return SIDES[(b[0] - a[0], b[1] - a[1])]


def gem_part(rows, x, y):
    left = x > 0 and rows[y][x - 1] == "G"
    up = y > 0 and rows[y - 1][x] == "G"
    diag = x > 0 and y > 0 and rows[y - 1][x - 1] == "G"
    part = "GemvarTree_B" if left else "GemvarTree_C" if up else "GemvarTree_D" if diag else None
    assert part, (x, y)
    return [entry(part, 1)]


# letter: (the piece, the panels over the floor: a list, or a function of (rows, x, y)).
LEGEND = {
    ".": ("Normal", []), "_": ("None", []), "#": ("None", []),
    "r": ("None", [entry("Ring", 7)]), "R": ("None", [entry("Ring", 1)]),
    "b": ("Normal", [entry("Bottle_Cage", 2)]), "B": ("Normal", [entry("Bottle_Cage", 1)]),
    "m": ("Normal", [entry("MagicColor", 1)]), "c": ("Chameleon", []), "k": ("Key", []),
    "t": ("None", [entry("S_Tree", 3)]),
    "G": ("None", [entry("GemvarTree_A", 1)]), "g": ("None", gem_part),
    "j": ("Normal", [entry("Jam", -1)]), "i": ("None", [entry("IceCream_Block", 1)]),
    "w": ("Normal", [entry("Wafer_floor", 1)]), "f": ("Normal", [entry("FoodArrive")]),
    "e": ("Normal", [entry("JellyBearStart")]),
}


def belt_entries(path):
    """The belt entries of one path, by cell."""
    out = {}
    key = path[0][0] + W * path[0][1]
    for k, cell in enumerate(path):
        way_out = side(cell, path[k + 1]) if k + 1 < len(path) else None
        way_in = side(cell, path[k - 1]) if k > 0 else None
        if way_out is None:
            way_out = OPPOSITE[way_in]
        if way_in is None:
            way_in = OPPOSITE[way_out]
        kind = "Start" if k == 0 else "End" if k == len(path) - 1 else "Mid"
        info = json.dumps({"Type": kind, "Dir_In": way_in, "Dir_Out": way_out, "WaropIndex": key})
        out[cell] = entry("ConveyerBelt", -1, 0, info)
    return out


def build(spec, legend=None):
    """The record of `spec` (rows, family, moves, stars, goals and the optional belts, specials,
    spawn lines, colours and extra fields); `legend` adds letters to LEGEND."""
    letters = dict(LEGEND, **(legend or {}))
    rows = spec["rows"]
    assert len(rows) == H and all(len(r) == W for r in rows), spec["n"]
    panels, items, colors = [], [], []
    for y in range(H):
        for x in range(W):
            c = rows[y][x]
            item, over = letters[c]
            if callable(over):
                over = over(rows, x, y)
            panels.append([entry("Default_Empty" if c == "#" else "Default_Full")] + [dict(e) for e in over])
            items.append(item)
            colors.append("Rnd")
    for x, y, kind in spec.get("specials", []):
        assert items[x + W * y] == "Normal", (spec["n"], x, y)
        items[x + W * y] = kind
    for path in spec.get("belts", []):
        for (x, y), e in belt_entries(path).items():
            panels[x + W * y].append(e)

    family = spec["family"]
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
    for f in FAMILY_FLAGS.values():
        record[f] = False
    record["isPVPJamMission"] = False
    record["isPVPMission"] = False
    record[FAMILY_FLAGS[family]] = True
    record["missionInfo"] = [{"type": family, "kind": k, "count": n} for k, n in spec["goals"]]
    record.update(spec.get("extra", {}))
    return record


def unfillable_cell(record):
    """The first cell (x, y) that holds or wants a piece but that nothing can refill, or None.
    Stricter than the loader's check, which knows holes and fixed blocks only: blocks and cages
    pass no piece down, and a side drop comes only from a cell that holds pieces."""
    def kind(c):
        types = {e["paneltype"] for e in record["panels"][c]["listinfo"]}
        if "Default_Empty" in types:
            return "hole"
        if types & BLOCKS:
            return "block"
        if types & CAGES:
            return "cage"
        return "open"

    reached = [False] * (W * H)
    for y in range(H):
        for x in range(W):
            c = x + W * y
            k = kind(c)
            if k == "block":
                continue
            if y == 0:
                reached[c] = record["defaultSpawnLine"][x]
                continue
            up = c - W
            ok = reached[up] and kind(up) in ("open", "hole")
            for dx in (-1, 1):
                if 0 <= x + dx < W:
                    u = up + dx
                    ok = ok or (reached[u] and kind(u) == "open")
            reached[c] = ok
    for c in range(W * H):
        if kind(c) in ("open", "cage") and not reached[c]:
            return (c % W, c // W)
    return None


def write(path, record):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(record, f, ensure_ascii=False, indent="\t")
        f.write("\n")
