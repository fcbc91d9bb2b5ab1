#!/usr/bin/env python3
"""Writes the readable stage records tools/stages/71.json to 292.json, the rest of the world
map, then tools/stages/pack.sh packs them with `match3 stage pack`.

Each stage gets the goal family the world data names for it and is composed for that family
from a layout (stage_layout.py) and its obstacles. The stages grow harder along the map: fewer
moves, larger goals, more and thicker obstacles, six colours in the last third. Everything is
drawn from a random source seeded with the stage number, so a run writes the same files.

  tools/stages/world_stages.py                  writes the records
  tools/stages/world_stages.py --check BIN      plays every packed stage 71 to 292 with
        `BIN sim --stage N --auto 500` (from the repository root) and fails unless each game
        ends within its moves with the board sound, and each stage makes progress on its
        goals [--seeds 1,2,3] [--stages 71-292] [--jobs 4]
"""
import argparse
import json
import os
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from stage_layout import W, H, build, entry, unfillable_cell, write

FIRST, LAST = 71, 292
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
WORLD = os.path.join(ROOT, "resources", "Data", "Stage", "World", "WorldData.txt")

COLOURS = ["Red", "Yellow", "Green", "Blue", "Purple", "Orange"]
FOODS = ["StrawberryCake", "ChocolatePiece", "MintCake", "Parfait", "WhiteCake", "Hamburger"]
SPECIALS = ["Line_X", "Line_Y", "Bomb"]


def cake_part(rows, x, y):
    left = x > 0 and rows[y][x - 1] == "K"
    up = y > 0 and rows[y - 1][x] == "K"
    part = "Cake_B" if left else "Cake_C" if up else "Cake_D"
    return [entry(part, 3)]


# The letters this script adds to those of stage_layout.py.
LEGEND = {
    "l": ("Normal", [entry("Lolly_Cage", 1)]), "L": ("Normal", [entry("Lolly_Cage", 2)]),
    "x": ("Normal", [entry("Ice_Cage", 1)]), "X": ("Normal", [entry("Ice_Cage", 2)]),
    "d": ("None", [entry("Bread_Block", 1)]), "D": ("None", [entry("Bread_Block", 2)]),
    "q": ("None", [entry("Cracker", 7)]),
    "W": ("Normal", [entry("Wafer_floor", 2)]), "V": ("Normal", [entry("Wafer_floor", 3)]),
    "y": ("Normal", [entry("Wafer_floor", 1), entry("Lolly_Cage", 1)]),
    "I": ("None", [entry("IceCream_Block", 2)]), "u": ("None", [entry("IceCream_Block", 3)]),
    "C": ("None", [entry("IceCream_Creator", 1)]),
    "K": ("None", [entry("Cake_A", 3)]), "Q": ("None", cake_part),
}

# What the board holds of a goal's obstacle, as the goal keeper counts it at the start.
LAYERED = {"LollyCage": "Lolly_Cage", "IceCage": "Ice_Cage", "Bread": "Bread_Block", "Wafer": "Wafer_floor",
           "IceCream": "IceCream_Block", "Bottle": "Bottle_Cage", "S_Tree": "S_Tree"}


def held(record, kind):
    panels = record["panels"]
    if kind in LAYERED:
        return sum(e["defence"] for c in panels for e in c["listinfo"] if e["paneltype"] == LAYERED[kind])
    if kind == "Cracker":
        return sum(1 for c in panels for e in c["listinfo"] if e["paneltype"] == "Cracker")
    if kind == "Jam":
        return sum(1 for c, it in zip(panels, record["items"])
                   if it != "None" and not any(e["paneltype"] == "Jam" for e in c["listinfo"]))
    raise ValueError(kind)


def world_families():
    with open(WORLD, encoding="utf-8-sig") as f:
        table = json.load(f)["m_DicMissionType"]
    return {int(k): v for k, v in table.items()}


class Layout:
    """A board being composed: letters placed in mirror pairs about the middle column."""

    def __init__(self, rng):
        self.rng = rng
        self.g = [["."] * W for _ in range(H)]

    def put(self, x, y, ch, mirror=True):
        self.g[y][x] = ch
        if mirror:
            self.g[y][W - 1 - x] = ch

    def free(self, x, y):
        return self.g[y][x] == "." and self.g[y][W - 1 - x] == "."

    def scatter(self, cells, rows, pick, spread=True, keep=()):
        """About `cells` cells (mirror pairs and the middle column) on the rows given, each
        letter from pick(); with `spread` no two side by side; none in the columns `keep`."""
        placed, tries = 0, 0
        while placed < cells and tries < 400:
            tries += 1
            x, y = self.rng.randrange(0, (W + 1) // 2), self.rng.choice(rows)
            if not self.free(x, y) or x in keep:
                continue
            if spread and any(self.g[y + dy][x + dx] not in ".#" for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1))
                              if 0 <= x + dx < W and 0 <= y + dy < H):
                continue
            self.put(x, y, pick())
            placed += 1 if x == W // 2 else 2

    def squares(self, x, y, head, part):
        """A 2 x 2 obstacle, its top-left cell `head` at (x, y) and its other cells `part`,
        and its mirror image."""
        for left in (x, W - 2 - x):
            self.g[y][left], self.g[y][left + 1] = head, part
            self.g[y + 1][left], self.g[y + 1][left + 1] = part, part

    def block(self, x0, y0, w, h, pick):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.g[y][x] = pick(x, y)

    def rows(self):
        return ["".join(r) for r in self.g]


def difficulty(n):
    return (n - FIRST) / (LAST - FIRST)


def compose(n, family, k, rng):
    """One try at stage n, the k-th of its family from 71 on: its spec for stage_layout.build."""
    d = difficulty(n)
    lay = Layout(rng)
    # Whole-board goals take longer to reach.
    bonus = {"Jam": 8, "Food": 5, "Wafer": 2, "IceCream": 3, "OrderS": 2}.get(family, 0)
    moves = 30 - round(6 * d) + bonus + rng.choice((-1, 0, 1))
    six = d > 0.6 and rng.random() < d - 0.3
    colours = COLOURS[:6 if six else 5]
    spec = {"n": n, "family": family, "moves": moves, "extra": {}, "belts": []}
    goals = []
    more = d + rng.uniform(-0.08, 0.08)  # how much of everything, 0 to 1
    cells = lambda lo, hi: max(2, round(lo + (hi - lo) * more))
    thick = lambda one, two, three=None: (lambda: three if three and rng.random() < more - 0.55
                                          else two if rng.random() < more else one)
    middle = list(range(2, 7))
    theme = None

    if rng.random() < 0.3 and family not in ("Food", "Bear"):
        for x, y in ((0, 0), (1, 0), (0, 1)) if rng.random() < 0.5 else ((0, 0),):
            lay.put(x, y, "#")

    def colour_goal(k, lo, hi):
        for c in rng.sample(colours, k):
            goals.append((c, cells(lo, hi)))

    if family == "OrderN":
        themes = ["lolly", "ice", "bread", "cracker", "bottle", "tree", "chameleon", "ring", "cake", "magic"]
        theme = themes[k % len(themes)]
        if theme == "lolly":
            lay.scatter(cells(6, 16), range(1, 8), thick("l", "L"))
            goals.append(("LollyCage", None))
            colour_goal(1, 14, 30)
        elif theme == "ice":
            lay.scatter(cells(6, 16), range(1, 8), thick("x", "X"))
            goals.append(("IceCage", None))
            colour_goal(1, 14, 30)
        elif theme == "bread":
            lay.scatter(cells(5, 12), range(1, 7), thick("d", "D"))
            goals.append(("Bread", None))
            colour_goal(1, 14, 28)
        elif theme == "cracker":
            lay.scatter(cells(4, 10), range(1, 7), lambda: "q")
            goals.append(("Cracker", None))
            colour_goal(1, 14, 28)
        elif theme == "bottle":
            lay.scatter(cells(4, 8), range(2, 7), thick("B", "b"))
            lay.scatter(1, range(0, 2), lambda: "k", spread=False)
            spec["keyLine"] = [True] * W
            spec["extra"].update({"Key_MinExist": 1, "Key_MaxExist": 2, "Key_Interval": 3, "Key_SpawnCnt": 8})
            goals.append(("Bottle", None))
        elif theme == "tree":
            lay.scatter(cells(4, 9), range(1, 7), lambda: "t")
            spec["extra"]["S_Tree_SettingType"] = "Easy" if d < 0.5 else "Basic"
            goals.append(("S_Tree", None))
            colour_goal(1, 12, 24)
        elif theme == "chameleon":
            lay.scatter(cells(4, 8), range(1, 8), lambda: "c")
            spec["chameleonLine"] = [True] * W
            spec["extra"].update({"Chameleon_MinExist": 2, "Chameleon_MaxExist": 4, "Chameleon_Interval": 2,
                                  "Chameleon_SpawnCnt": 8})
            colour_goal(2, 16, 32)
        elif theme == "ring":
            lay.scatter(cells(4, 8), range(1, 8), lambda: "r")
            colour_goal(2, 16, 32)
        elif theme == "cake":
            for _ in range(1 + (more > 0.5)):
                x, y = rng.randrange(1, 3), rng.randrange(2, 5)
                if all(lay.free(x + dx, y + dy) for dx in (0, 1) for dy in (0, 1)):
                    lay.squares(x, y, "K", "Q")
            colour_goal(2, 16, 30)
        else:
            lay.scatter(cells(4, 10), range(1, 8), lambda: "m")
            colour_goal(2, 16, 32)
        if theme not in ("lolly", "ice", "bottle") and more > 0.3:
            lay.scatter(cells(0, 6), range(2, 8), thick("x", "X"))

    elif family == "Score":
        theme = ["ice", "bread", "gem", "belt", "cracker"][k % 5]
        if theme == "ice":
            lay.scatter(cells(6, 14), range(1, 8), thick("x", "X"))
        elif theme == "bread":
            lay.scatter(cells(4, 10), range(1, 7), thick("d", "D"))
        elif theme == "gem":
            x, y = rng.randrange(0, 3), rng.randrange(2, 5)
            lay.squares(x, y, "G", "g")
            spec["extra"].update({"GemvarTreeItem": ["Bomb", "Line_X", "Line_Y", "Line_C"],
                                  "GemvarTreeItemColor": ["Rnd", "Rnd", "Rnd", "Rnd"]})
        elif theme == "belt":
            y = rng.randrange(3, 7)
            path = [(x, y) for x in range(W)]
            spec["belts"].append(path if rng.random() < 0.5 else path[::-1])
            for x in range(W):
                lay.g[y][x] = "-"
            lay.scatter(cells(2, 8), [r for r in range(1, 8) if abs(r - y) > 1], thick("x", "X"))
            for x in range(W):
                lay.g[y][x] = "."
        else:
            lay.scatter(cells(4, 9), range(1, 7), lambda: "q")
        target = round(moves * (200 + 250 * more) / 500) * 500
        goals.append(("Score", target))
        spec["stars"] = (target, target + target // 2, target * 2)

    elif family == "OrderS":
        theme = ["ring", "lolly", "plain"][k % 3]
        if theme == "ring":
            lay.scatter(cells(3, 8), range(1, 8), lambda: "r")
        elif theme == "lolly":
            lay.scatter(cells(4, 12), range(1, 8), thick("l", "L"))
        goals.append(("Line", cells(3, 8)))
        if k % 2 and more > 0.35:
            goals.append(("Rainbow", cells(1, 2)))
        else:
            goals.append(("Bomb", cells(1, 4)))

    elif family == "Wafer":
        w, h = rng.choice(((5, 5), (7, 3), (5, 3), (3, 7))) if more < 0.5 else rng.choice(((7, 5), (5, 7), (7, 4)))
        x0, y0 = (W - w) // 2, rng.randrange(1, H - h) if h < H - 1 else 1
        layer = thick("w", "W", "V")
        lay.block(x0, y0, w, h, lambda x, y: "w")
        for y in range(y0, y0 + h):
            for x in range(x0, (W + 1) // 2):
                lay.put(x, y, layer())
        if more > 0.3:
            for y in range(y0, y0 + h):
                for x in range(x0, (W + 1) // 2):
                    if rng.random() < 0.25 * more and lay.g[y][x] == "w":
                        lay.put(x, y, "y")
        goals.append(("Wafer", None))

    elif family == "Food":
        for x in range(W):
            lay.put(x, H - 1, "f", mirror=False)
        kinds = rng.sample(FOODS, 1 + (more > 0.35) + (more > 0.75))
        total = cells(2, 4)
        for i, food in enumerate(kinds):
            goals.append((food, max(1, total // len(kinds) + (i < total % len(kinds)))))
        spawn = {x for c in rng.sample(range((W + 1) // 2), 1 + (more > 0.5)) for x in (c, W - 1 - c)}
        spec["foodLine"] = [x in spawn for x in range(W)]
        spec["extra"].update({"food_MaxExist": 2, "food_Interval": 2, "food_SpawnCnt": 2})
        if k % 3 == 2:
            y = rng.randrange(3, 6)
            path = [(x, y) for x in range(W)]
            spec["belts"].append(path if rng.random() < 0.5 else path[::-1])
        else:
            # Blocks only: a cage would hold a food that falls into it.
            lay.scatter(cells(4, 10), range(1, 6), thick("d", "D"), keep=spawn)

    elif family == "Jam":
        cx, cy = rng.randrange(2, 5), rng.randrange(2, 6)
        seeds = max(2, round(8 - 4 * more))
        for dx, dy in [(0, 0), (1, 0), (0, 1), (1, 1), (0, 2), (1, 2), (0, -1), (1, -1)][:seeds]:
            lay.put(cx + dx, cy + dy, "j")
        # Blocks, not cages: a caged piece takes no jam until its cage breaks.
        lay.scatter(cells(0, 8), range(1, 7), thick("d", "D"))
        goals.append(("Jam", None))

    elif family == "IceCream":
        layer = thick("i", "I", "u")
        run = cells(3, 5)
        x0 = rng.randrange(0, (W + 1) // 2 - run + 1) if run < (W + 1) // 2 else 0
        for x in range(x0, x0 + run):
            lay.put(x, H - 1, layer())
        for x in range(x0 + 1, x0 + run - 1):
            if rng.random() < 0.2 + 0.3 * more:
                lay.put(x, H - 2, layer())
        # Ice cream grows back after that many moves that break none.
        spec["extra"].update({"IceCream_Interval": 3, "IceCreamCreator_Interval": 5})
        if more > 0.3 and k % 2:
            lay.put(x0 + run - 1 if x0 + run - 1 != W // 2 else x0, H - 1, "C")
        goals.append(("IceCream", None))
        lay.scatter(cells(0, 6), range(1, 5), thick("x", "l"))

    elif family == "Bear":
        step = 1 if more > 0.5 else 2
        for x in range(0 if step == 1 else 1, W, step):
            lay.put(x, H - 1, "e", mirror=False)
        spec["extra"].update({"Bear_MaxExist": 1 + round(2 * more), "Bear_Interval": max(1, 4 - round(3 * more))})
        goals.append(("Bear", cells(3, 12)))
        if k % 2:
            lay.block(2, 3, 5, 3, lambda x, y: "w")
        lay.scatter(cells(2, 6), range(1, 7), lambda: rng.choice("qx"))

    # Special pieces side by side at the start, as on every stage from 21 on.
    pairs = 2 if more < 0.5 else 1
    for _ in range(pairs):
        spots = [(x, y) for y in (0, 1, H - 2) for x in range(W - 1)
                 if lay.g[y][x] == "." and lay.g[y][x + 1] == "." and (y != H - 2 or family not in ("Food", "Bear"))]
        x, y = rng.choice(spots)
        spec.setdefault("specials", []).extend([(x, y, rng.choice(SPECIALS)), (x + 1, y, rng.choice(SPECIALS))])
        lay.g[y][x] = lay.g[y][x + 1] = "s"
    spec["rows"] = ["".join(r).replace("s", ".") for r in lay.g]
    spec["colors"] = [c in colours for c in COLOURS]
    if "stars" not in spec:
        star = round(moves * (110 + 80 * more) / 500) * 500
        spec["stars"] = (star, star * 2, star * 3)
    spec["goals"] = goals
    return spec


def stage_record(n, family, k):
    rng = random.Random(n * 7919)
    for _ in range(50):
        spec = compose(n, family, k, rng)
        record = build(spec, LEGEND)
        if unfillable_cell(record) is None:
            record["missionInfo"] = [dict(g, count=held(record, g["kind"]) if g["count"] is None else g["count"])
                                     for g in record["missionInfo"]]
            if all(g["count"] > 0 for g in record["missionInfo"]):
                return record
    sys.exit("stage %d: no layout where every cell can be refilled" % n)


def write_all():
    families = world_families()
    seen = {}
    for n in range(FIRST, LAST + 1):
        k = seen[families[n]] = seen.get(families[n], -1) + 1
        write(os.path.join(HERE, "%d.json" % n), stage_record(n, families[n], k))


def sim(binary, n, seed, moves):
    out = subprocess.run([binary, "sim", "--stage", str(n), "--seed", str(seed), "--auto", str(moves), "--quiet"],
                         cwd=ROOT, capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        return None, "exit %d: %s" % (out.returncode, out.stderr.strip()[-300:])
    return json.loads(out.stdout), ""


def check_one(binary, n, seed):
    """(what went wrong, whether the game made progress on its goals, how it ended)."""
    start, why = sim(binary, n, seed, 0)
    end, why = (None, why) if start is None else sim(binary, n, seed, 500)
    if end is None:
        return [why], False, "did not run"
    problems = []
    if end["timeout"]:
        problems.append("a turn hit the frame limit")
    if not end["invariants_ok"]:
        problems.append("board unsound: %s" % end["invariant_violations"][:2])
    if end["state"] not in ("GameClear", "GameFail"):
        problems.append("ended %s" % end["state"])
    if any(m["result"] == "refused" for m in end["moves"]):
        problems.append("a hint move was refused")
    before = sum(g["count"] for g in start["goals"] if g["kind"] != "Score")
    after = sum(g["count"] for g in end["goals"] if g["kind"] != "Score")
    score_goal = any(g["kind"] == "Score" for g in start["goals"])
    cleared = end["state"] == "GameClear"
    progress = cleared or after < before or (score_goal and end["score"] > 0)
    return problems, progress, "cleared" if cleared else "%d of %d left" % (after, before)


def check(binary, stages, seeds, jobs):
    """Every game must end soundly within its moves; every stage must make progress on its
    goals in at least one of its games (the hint player does not aim at a food's column)."""
    families = world_families()
    runs = [(n, s) for n in stages for s in seeds]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(lambda r: check_one(binary, *r), runs))
    failed, cleared = [], {}
    for n in stages:
        games = [(seed, r) for (m, seed), r in zip(runs, results) if m == n]
        print("stage %d (%s): %s" % (n, families[n], ", ".join("seed %d %s" % (seed, r[2]) for seed, r in games)))
        for seed, (problems, _, _) in games:
            failed += ["stage %d seed %d: %s" % (n, seed, p) for p in problems]
        if not any(progress for _, (_, progress, _) in games):
            failed.append("stage %d: no game made progress on its goals" % n)
        won = [r[2] == "cleared" for _, r in games]
        cleared.setdefault(families[n], []).extend(won)
    for fam, won in sorted(cleared.items()):
        print("%-8s cleared %d of %d games" % (fam, sum(won), len(won)))
    for line in failed:
        print("FAILED " + line, file=sys.stderr)
    return 1 if failed else 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--check", metavar="BIN", help="play the packed stages with BIN sim instead of writing")
    p.add_argument("--seeds", default="1,2,3")
    p.add_argument("--stages", default="%d-%d" % (FIRST, LAST))
    p.add_argument("--jobs", type=int, default=4)
    a = p.parse_args()
    if not a.check:
        write_all()
        return 0
    lo, _, hi = a.stages.partition("-")
    stages = range(int(lo), int(hi or lo) + 1)
    return check(os.path.abspath(a.check), stages, [int(s) for s in a.seeds.split(",")], a.jobs)


if __name__ == "__main__":
    sys.exit(main())
