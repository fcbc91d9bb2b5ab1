#!/usr/bin/env python3
"""Renders the game's sound clips into resources/Sound/ as small mono WAV files.

Every clip the game plays is made here from a few tones, sweeps and noise, so that the
sounds can be rebuilt or tuned at any time. A designer may replace any one file by hand:
the game plays whatever file carries the clip's name.

    python3 tools/sounds/render.py            # every clip
    python3 tools/sounds/render.py bomb coin  # only these

Only the standard library is used. The same clips come out on every run (seeded noise).
Music loops are rendered on a loop of whole beats; note tails that run past the end are
folded back onto the start, so the loop plays round without a click.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Sound")


# ---- building blocks -------------------------------------------------------------------

def semis(hz, n):
    return hz * (2.0 ** (n / 12.0))


def note_hz(name):
    """'C5', 'F#4', 'Bb3' to a frequency."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    n = names[name[0]]
    i = 1
    if name[i] == "#":
        n += 1
        i += 1
    elif name[i] == "b":
        n -= 1
        i += 1
    octave = int(name[i:])
    return 440.0 * 2.0 ** ((n - 9) / 12.0 + (octave - 4))


def wave_at(kind, phase):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "pulse":
        return 1.0 if p < 0.25 else -1.0
    if kind == "tri":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * p - 1
    raise ValueError(kind)


def envelope(i, n, attack, decay):
    """Level at sample i of n: a linear attack of `attack` samples, then an exponential decay
    over `decay` seconds, or with no decay a level held until a release as long as the attack."""
    env = min(1.0, i / attack)
    if decay is None:
        return env * min(1.0, (n - i) / attack)
    return env * math.exp(-i / (decay * RATE))


def tone(hz, seconds, kind="sine", amp=0.5, end_hz=None, attack=0.005, decay=None, vibrato=0.0):
    """A tone with a linear pitch glide and an attack then exponential (or held) decay."""
    n = max(1, int(seconds * RATE))
    end_hz = hz if end_hz is None else end_hz
    out = [0.0] * n
    phase = 0.0
    a = max(1, int(attack * RATE))
    for i in range(n):
        t = i / n
        f = hz + (end_hz - hz) * t
        if vibrato:
            f *= 1 + 0.02 * math.sin(2 * math.pi * vibrato * i / RATE)
        phase += f / RATE
        out[i] = amp * envelope(i, n, a, decay) * wave_at(kind, phase)
    return out


def noise(seconds, amp=0.5, smooth=0.0, decay=None, seed=1, attack=0.002, end_smooth=None):
    """White noise through a one-pole low-pass; `smooth` 0 (bright) .. 0.98 (dull)."""
    rnd = random.Random(seed)
    n = max(1, int(seconds * RATE))
    end_smooth = smooth if end_smooth is None else end_smooth
    out = [0.0] * n
    y = 0.0
    a = max(1, int(attack * RATE))
    for i in range(n):
        k = smooth + (end_smooth - smooth) * i / n
        y = k * y + (1 - k) * rnd.uniform(-1, 1)
        out[i] = amp * envelope(i, n, a, decay or None) * y * (1 + 2 * k)  # keep dull noise about as loud
    return out


def mix(*parts):
    """(offset seconds, samples) pairs added together."""
    length = max(int(off * RATE) + len(s) for off, s in parts)
    out = [0.0] * length
    for off, s in parts:
        o = int(off * RATE)
        for i, v in enumerate(s):
            out[o + i] += v
    return out


def seq(notes, kind="sine", amp=0.4, step=0.08, length=None, decay=0.12):
    """An arpeggio: note names or frequencies, one every `step` seconds."""
    parts = []
    for k, n in enumerate(notes):
        hz = note_hz(n) if isinstance(n, str) else n
        parts.append((k * step, tone(hz, length or step * 2.5, kind, amp, decay=decay)))
    return mix(*parts)


def finish(samples, peak=0.85):
    """Normalised, with a few milliseconds of fade at both ends (one-shots start and end at rest)."""
    top = max(1e-9, max(abs(v) for v in samples))
    g = peak / top
    n = len(samples)
    f = min(int(0.003 * RATE), n // 4)
    out = []
    for i, v in enumerate(samples):
        e = 1.0
        if i < f:
            e = i / f
        if i >= n - f:
            e = min(e, (n - 1 - i) / f)
        out.append(v * g * e)
    return out


# ---- effects ---------------------------------------------------------------------------

def boom(size=1.0, seed=1):
    """An explosion: a low thump falling in pitch under a dull noise burst."""
    return mix((0, tone(120 * size ** -0.3, 0.5 * size, "sine", 0.9, end_hz=35, decay=0.18 * size)),
               (0, noise(0.6 * size, 0.7, smooth=0.6, end_smooth=0.95, decay=0.15 * size, seed=seed)))


def crush(bright=0.3, seconds=0.25, seed=2, ping=None):
    """Something breaking: a crackly noise burst, optionally with a glassy ping."""
    parts = [(0, noise(seconds, 0.6, smooth=bright, decay=seconds / 3, seed=seed))]
    for k in range(3):
        parts.append((0.02 * k, noise(0.05, 0.4, smooth=bright * 0.5, decay=0.015, seed=seed + k + 10)))
    if ping:
        parts.append((0, tone(ping, seconds, "sine", 0.35, decay=seconds / 3)))
        parts.append((0, tone(ping * 2.76, seconds, "sine", 0.2, decay=seconds / 5)))
    return mix(*parts)


def chime(base, count=3, step=0.06, kind="sine"):
    """A bright rising sparkle: base, fifth, octave ..."""
    steps = [0, 7, 12, 16, 19, 24]
    return seq([semis(base, s) for s in steps[:count]], kind, 0.35, step, decay=0.15)


def combo(level):
    """Combos rise in pitch with the count."""
    base = semis(note_hz("E5"), 2 * (level - 1))
    return mix((0, seq([base, semis(base, 4), semis(base, 7)], "tri", 0.45, 0.045, decay=0.08)),
               (0, tone(base * 2, 0.25, "sine", 0.15, decay=0.08)))


def zap(start, end, seconds=0.3, kind="saw"):
    return mix((0, tone(start, seconds, kind, 0.35, end_hz=end, decay=seconds / 2)),
               (0, noise(seconds, 0.2, smooth=0.2, decay=seconds / 3, seed=7)))


def whoosh(seconds=0.25, up=True, seed=3):
    return noise(seconds, 0.6, smooth=0.95 if up else 0.5, end_smooth=0.5 if up else 0.95, seed=seed)


def blip(hz, seconds=0.08, kind="square", end=None):
    return tone(hz, seconds, kind, 0.3, end_hz=end, decay=seconds / 2)


def fanfare(notes, step=0.12, last=0.5):
    parts = []
    for k, n in enumerate(notes):
        hz = note_hz(n)
        dur = last if k == len(notes) - 1 else step * 1.3
        parts.append((k * step, tone(hz, dur, "square", 0.18, decay=dur / 1.5)))
        parts.append((k * step, tone(hz, dur, "tri", 0.3, decay=dur / 1.5, vibrato=5 if dur == last else 0)))
    return mix(*parts)


def tick(hz=2000, seconds=0.04):
    return mix((0, tone(hz, seconds, "sine", 0.5, decay=0.008)), (0, noise(0.02, 0.3, decay=0.004, seed=9)))


def squelch(hz=300, seconds=0.2):
    return tone(hz, seconds, "tri", 0.6, end_hz=hz * 0.4, decay=seconds / 2, vibrato=30)


def flutter(seconds=0.5):
    base = noise(seconds, 0.5, smooth=0.7, seed=11)
    return [v * (0.5 + 0.5 * math.sin(2 * math.pi * 28 * i / RATE)) * (i / len(base)) for i, v in enumerate(base)]


def hoot():
    return mix((0, tone(420, 0.18, "sine", 0.5, end_hz=380, attack=0.03)),
               (0.25, tone(400, 0.3, "sine", 0.5, end_hz=330, attack=0.04)))


EFFECTS = {
    # specials and combos
    "4m": lambda: chime(note_hz("C6"), 3),
    "5m": lambda: chime(note_hz("D6"), 4),
    "6m": lambda: chime(note_hz("E6"), 6, 0.05),
    "tm": lambda: mix((0, tone(600, 0.4, "sine", 0.3, end_hz=1800, decay=0.3)), (0.05, chime(note_hz("G6"), 3, 0.05))),
    "combo1": lambda: combo(1),
    "combo2": lambda: combo(2),
    "combo3": lambda: combo(3),
    "combo4": lambda: combo(4),
    # board
    "blockchange": lambda: whoosh(0.16, True, 21),
    "popup": lambda: tone(500, 0.1, "sine", 0.6, end_hz=900, decay=0.05),
    "shuffle": lambda: mix(*[(0.09 * k, whoosh(0.14, k % 2 == 0, 30 + k)) for k in range(5)]),
    "bonus_time": lambda: fanfare(["C5", "E5", "G5", "C6", "E6", "G6"], 0.09, 0.6),
    "move_make": lambda: blip(700, 0.12, "tri", 1400),
    "drop": lambda: tone(260, 0.06, "sine", 0.5, end_hz=160, decay=0.02),
    "line": lambda: zap(2200, 300, 0.35),
    "line_ready": lambda: zap(300, 1800, 0.3, "square"),
    "bomb": lambda: boom(1.0, 41),
    "bomb2": lambda: mix((0, boom(1.2, 42)), (0.08, boom(0.8, 43))),
    "bigshot": lambda: mix((0, zap(1500, 200, 0.2)), (0.1, boom(1.5, 44))),
    "combine": lambda: mix((0, whoosh(0.3, True, 45)), (0.25, boom(0.9, 46))),
    "lightning": lambda: mix(*[(0.04 * k, noise(0.08, 0.6, smooth=0.05, decay=0.02, seed=50 + k)) for k in range(6)],
                             (0, tone(90, 0.5, "saw", 0.3, end_hz=50, decay=0.2))),
    "rainbow_rainbow": lambda: mix((0, chime(note_hz("C6"), 6, 0.04)), (0.2, boom(1.6, 47)), (0.05, zap(400, 2400, 0.5, "tri"))),
    "butterfly_ready": flutter,
    # obstacles
    "ice_crush": lambda: crush(0.1, 0.3, 60, ping=2400),
    "cage_destroy": lambda: crush(0.3, 0.25, 61, ping=900),
    "cage_destroy1": lambda: crush(0.4, 0.15, 62, ping=700),
    "bottle_destroy": lambda: crush(0.05, 0.35, 63, ping=3100),
    "defense_destroy": lambda: crush(0.7, 0.22, 64),
    "cracker_destroy": lambda: crush(0.5, 0.2, 65, ping=500),
    "coinbox_destroy": lambda: mix((0, crush(0.6, 0.15, 66)), (0.03, seq(["B5", "E6"], "square", 0.2, 0.07, decay=0.1))),
    "cre_candy2": lambda: mix((0, tone(300, 0.2, "tri", 0.4, end_hz=900, decay=0.1)), (0.1, blip(1200, 0.1, "sine"))),
    "bigGemvar_destroy1": lambda: crush(0.6, 0.2, 67, ping=420),
    "bigGemvar_destroy2": lambda: mix((0, crush(0.6, 0.3, 68, ping=320)), (0.05, boom(0.7, 69))),
    "w_crush": lambda: crush(0.55, 0.18, 70),
    "w_crush1": lambda: crush(0.65, 0.14, 71),
    "slate_find": lambda: chime(note_hz("A5"), 5, 0.07),
    "object_down": lambda: mix((0, tone(600, 0.25, "tri", 0.4, end_hz=200, decay=0.12)), (0.2, tone(140, 0.1, "sine", 0.5, decay=0.04))),
    "jam": lambda: squelch(320, 0.2),
    "jam_grows": lambda: squelch(220, 0.3),
    "icecream_grows": lambda: tone(400, 0.3, "tri", 0.4, end_hz=700, decay=0.2, vibrato=12),
    "icecream_removed": lambda: mix((0, squelch(500, 0.15)), (0.05, crush(0.4, 0.12, 72))),
    "mcolor": lambda: mix((0, tone(800, 0.3, "sine", 0.35, end_hz=1600, decay=0.2, vibrato=8)), (0.1, chime(note_hz("E6"), 2, 0.05))),
    "magicbook_color_change": lambda: mix((0, whoosh(0.2, True, 73)), (0.1, chime(note_hz("F6"), 3, 0.05))),
    "bear_jump": lambda: tone(250, 0.18, "tri", 0.5, end_hz=600, decay=0.1),
    "bear_goal": lambda: fanfare(["G5", "C6"], 0.1, 0.25),
    "bear_destroy": lambda: mix((0, tone(500, 0.2, "tri", 0.4, end_hz=150, decay=0.1)), (0, crush(0.5, 0.15, 74))),
    "jellymon_eat": lambda: mix((0, squelch(260, 0.12)), (0.14, squelch(230, 0.12))),
    "jellymon_jump": lambda: tone(180, 0.25, "sine", 0.6, end_hz=500, decay=0.12, vibrato=20),
    "spiral_destroy": lambda: mix((0, tone(1200, 0.35, "tri", 0.35, end_hz=300, decay=0.2, vibrato=25)), (0, crush(0.4, 0.2, 75))),
    "holycup_destroy": lambda: mix((0, crush(0.45, 0.2, 76, ping=650)), (0.05, blip(980, 0.1, "sine"))),
    "timebomb_ticking": lambda: mix((0, tick(1800)), (0.12, tick(1400))),
    "timebomb_destroy": lambda: mix((0, tick(2200)), (0.04, crush(0.5, 0.2, 77, ping=800))),
    "timebomb_explode": lambda: mix((0, boom(1.8, 78)), (0.15, boom(1.2, 79))),
    "owl": hoot,
    # interface
    "button_click": lambda: mix((0, tick(1500, 0.03)), (0, tone(800, 0.04, "sine", 0.3, decay=0.01))),
    "buy": lambda: mix((0, seq(["E6", "A6"], "square", 0.2, 0.08, decay=0.12)), (0, noise(0.1, 0.2, smooth=0.1, decay=0.03, seed=80))),
    "coin": lambda: seq(["B5", "E6"], "square", 0.22, 0.07, length=0.35, decay=0.15),
    "reward": lambda: fanfare(["C5", "E5", "G5", "C6"], 0.08, 0.4),
    "gameover": lambda: fanfare(["G4", "F#4", "F4", "E4"], 0.25, 0.8),
    "star1_popup": lambda: chime(note_hz("C6"), 2, 0.05),
    "star2_popup": lambda: chime(note_hz("E6"), 2, 0.05),
    "star3_popup": lambda: chime(note_hz("G6"), 3, 0.05),
    "star_c": lambda: blip(1760, 0.12, "sine"),
    "hiscore": lambda: fanfare(["G5", "G5", "C6", "E6"], 0.09, 0.5),
    "clear": lambda: fanfare(["C5", "G5", "C6", "E6", "G6"], 0.1, 0.7),
    "ClearGemvar": lambda: mix((0, chime(note_hz("C6"), 5, 0.05)), (0.3, chime(note_hz("G6"), 3, 0.05))),
    "play_click": lambda: mix((0, tick(1200, 0.04)), (0.02, blip(900, 0.1, "tri", 1300))),
    "bomb_in": lambda: mix((0, whoosh(0.35, False, 81)), (0.3, tone(200, 0.1, "sine", 0.5, decay=0.03))),
    "bomb_on": lambda: noise(0.5, 0.4, smooth=0.05, seed=82, attack=0.05),
    "countdown": lambda: tone(880, 0.15, "square", 0.25, attack=0.003),
    "vspop": lambda: mix((0, boom(0.8, 83)), (0, zap(300, 1500, 0.25, "square"))),
    "plus": lambda: blip(1000, 0.09, "tri", 1500),
    "pvpattack1": lambda: mix((0, whoosh(0.15, True, 84)), (0.12, boom(0.6, 85))),
    "pvpattack3": lambda: mix((0, zap(1800, 250, 0.25)), (0.15, boom(0.8, 86))),
    "pvpattack4": lambda: mix((0, whoosh(0.25, True, 87)), (0.2, boom(1.3, 88)), (0.25, crush(0.3, 0.3, 89))),
    "pvpwin": lambda: fanfare(["C5", "C5", "C5", "E5", "G5", "C6"], 0.11, 0.8),
}


# ---- music -----------------------------------------------------------------------------

CHORDS = {  # semitones above the key's root
    "I": [0, 4, 7], "ii": [2, 5, 9], "iii": [4, 7, 11], "IV": [5, 9, 12], "V": [7, 11, 14], "vi": [9, 12, 16],
    "i": [0, 3, 7], "iv": [5, 8, 12], "v": [7, 10, 14], "VI": [8, 12, 15], "VII": [10, 14, 17],
}


def music(key, bpm, progression, lead_kind="square", pattern=(0, 1, 2, 1), seed=1, drums=True, beats_per_chord=4):
    """A loop of whole beats: bass on the beat, an arpeggio in eighths, a kick and hats.
    `RATE * 60 / bpm` must be whole, so every beat and the loop land on a sample."""
    beat = RATE * 60 // bpm
    assert beat * bpm == RATE * 60, "pick a tempo with a whole number of samples a beat"
    beats = beats_per_chord * len(progression)
    length = beat * beats
    out = [0.0] * length
    rnd = random.Random(seed)
    root = note_hz(key)

    def put(start, samples):
        for i, v in enumerate(samples):  # tails past the end fold back onto the start
            out[(start + i) % length] += v

    for c, name in enumerate(progression):
        chord = CHORDS[name]
        for b in range(beats_per_chord):
            t = (c * beats_per_chord + b) * beat
            put(t, tone(semis(root / 4, chord[0]), 60 / bpm * 0.9, "tri", 0.35, decay=0.3))
            for half in range(2):
                step = pattern[(b * 2 + half) % len(pattern)]
                n = chord[step % 3] + 12 * (step // 3)
                if rnd.random() < 0.15:
                    n += 12
                put(t + half * beat // 2, tone(semis(root, n), 30 / bpm, lead_kind, 0.12, decay=0.12))
            if b % 2 == 0:
                put(t, tone(semis(root / 2, chord[1]), 60 / bpm * 1.8, "sine", 0.12, decay=0.6))
            if drums:
                if b % 2 == 0:
                    put(t, tone(110, 0.15, "sine", 0.6, end_hz=40, decay=0.05))
                else:
                    put(t, noise(0.12, 0.25, smooth=0.4, decay=0.04, seed=seed * 100 + c * 8 + b))
                put(t + beat // 2, noise(0.04, 0.12, smooth=0.0, decay=0.01, seed=seed * 1000 + c * 8 + b))
    top = max(abs(v) for v in out)
    return [v * 0.8 / top for v in out]


MUSIC = {
    "intro_bgm": lambda: music("C5", 105, ["I", "vi", "IV", "V"], "tri", (0, 1, 2, 3, 2, 1, 0, 2), 1),
    "play_bgm1": lambda: music("D5", 126, ["I", "V", "vi", "IV"], "square", (0, 2, 1, 2), 2),
    "play_bgm2": lambda: music("F5", 120, ["vi", "IV", "I", "V"], "pulse", (0, 1, 2, 4, 2, 1), 3),
    "pvpbgm1": lambda: music("A4", 140, ["i", "VI", "VII", "i"], "saw", (0, 2, 1, 3), 4),
    "pvpbgm2": lambda: music("E5", 147, ["i", "iv", "VII", "v"], "square", (0, 1, 2, 1, 3, 2), 5),
    "clear_bgm": lambda: music("G5", 150, ["I", "IV", "V", "I"], "tri", (0, 1, 2, 3, 4, 3, 2, 1), 6),
    "movehurryup": lambda: music("B4", 175, ["i", "i", "VI", "VII"], "pulse", (0, 3, 0, 2), 7, beats_per_chord=2),
}


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def main(names):
    os.makedirs(OUT, exist_ok=True)
    wanted = set(names)
    for table, shape in ((EFFECTS, finish), (MUSIC, None)):
        for name, make in table.items():
            if wanted and name not in wanted:
                continue
            samples = make()
            write(name, shape(samples) if shape else samples)
    unknown = wanted - set(EFFECTS) - set(MUSIC)
    if unknown:
        print("no such clip: " + ", ".join(sorted(unknown)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
