#!/usr/bin/env python3
"""The reading aids on real frames of the headless driver, read pixel by pixel.

  board_shots.py HEADLESS

Each case runs a short series in the plain look (white or coloured letters on the
dark board), takes shots and measures the ink of the item on the board: where it
starts and ends, and which of the two syllable colours each pixel leans to.
"""
import atexit
import os
import shutil
import subprocess
import sys
import tempfile

HEADLESS = sys.argv[1]
# Beside the build, not under /tmp, and gone at the end.
WORK = tempfile.mkdtemp(prefix="pimaflo-aids-", dir=os.path.dirname(os.path.abspath(HEADLESS)))
atexit.register(shutil.rmtree, WORK, ignore_errors=True)
PREFS = os.path.join(WORK, "preferences.txt")
with open(PREFS, "w") as f:
    f.write("l\n960\nh\n680\nc\n4\nd\nnon\nf\n0\ne\n\n")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED: " + what)


def run(lines):
    """Runs a script (the lines after the set-up); returns its printed lines."""
    path = os.path.join(WORK, "script.txt")
    with open(path, "w") as f:
        f.write("prefs %s\nwait 400\n%s\nquit\n" % (PREFS, "\n".join(lines)))
    env = dict(os.environ, HOME=os.path.join(WORK, "home"))
    done = subprocess.run([HEADLESS, path], capture_output=True, text=True, env=env, timeout=300)
    if done.returncode != 0:
        sys.exit("the driver ended with status %d:\n%s" % (done.returncode, done.stderr[-2000:]))
    return done.stdout.splitlines()


def series(items, mode, seconds, *aids):
    """The lines that start a series of `items` in `mode` with the aids given."""
    return ["set itemCount %d" % len(items), "set itemTimeSeconds %s" % seconds, "set displayMode %d" % mode,
            "set wordList " + "|".join(items)] + ["set " + a for a in aids] + ["key Enter"]


def pixels(png):
    """The shot as rows of (r, g, b), through ImageMagick's PPM."""
    data = subprocess.run(["convert", png, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    fields, at = [], 0
    while len(fields) < 4:  # P6, width, height, maximum
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    width, height = int(fields[1]), int(fields[2])
    body = data[at + 1:]
    return [[tuple(body[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]


def board(lines):
    """The board's rectangle from `print layout`."""
    for line in lines:
        parts = line.split()
        if parts and parts[0] == "board":
            return tuple(int(v) for v in parts[1:5])
    sys.exit("no board in the layout")


def ink(png, rect, least=110):
    """The item's pixels on the board: (x, y, r, g, b) of those with a bright channel.
    The board is (10, 30, 25); the ghost at alpha 0.011 stays far below `least`."""
    rows = pixels(png)
    bx, by, bw, bh = rect
    found = []
    for y in range(by, by + bh):
        for x in range(bx, bx + bw):
            r, g, b = rows[y][x]
            if max(r, g, b) >= least:
                found.append((x, y, r, g, b))
    return found


def span(points):
    xs = [p[0] for p in points]
    return (min(xs), max(xs)) if xs else (None, None)


def shade(p):
    """0: the coral of the first syllable colour, 1: the sky blue of the second, None: white."""
    r, g, b = p[2], p[3], p[4]
    if abs(r - b) < 40:
        return None
    return 0 if r > b else 1


def shot(name):
    return os.path.join(WORK, name + ".png")


# Extra-large spacing widens "chocolat" at 48 points by 7 gaps of 0.2 em (10 px);
# the word stays centred on the board.
out = run(["print layout"] + series(["chocolat", "x"], 1, 0) +
          ["wait 1500", "shot " + shot("normal"), "set letterSpacing 2", "wait 100", "shot " + shot("extra"),
           "set letterSpacing 1", "wait 100", "shot " + shot("large"), "print itemFontPoints"])
rect = board(out)
check("itemFontPoints 48" in out, "chocolat is drawn at 48 points")
left0, right0 = span(ink(shot("normal"), rect))
for name, grown in (("large", 7 * 5), ("extra", 7 * 10)):
    left, right = span(ink(shot(name), rect))
    check(left is not None and (right - left) - (right0 - left0) == grown,
          "%s spacing widens chocolat by %d px: %s..%s against %s..%s" % (name, grown, left, right, left0, right0))
    check(left is not None and abs((left + right) - (left0 + right0)) <= 2, "%s spacing keeps the word centred" % name)

# "lapin": two colours split where the grouper cuts; syllable by syllable, each piece
# keeps its colour and sits where it sits in the whole spaced word.
for spacing in (0, 2):
    out = run(["print layout"] + series(["lapin", "x"], 1, 0, "syllableColours 1", "letterSpacing %d" % spacing) +
              ["wait 1500", "shot " + shot("whole")])
    whole = ink(shot("whole"), board(out))
    coloured = [p for p in whole if shade(p) is not None]
    first = [p for p in coloured if shade(p) == 0]
    second = [p for p in coloured if shade(p) == 1]
    check(len(coloured) > 0.9 * len(whole), "spacing %d: lapin is drawn in the syllable colours, not white" % spacing)
    check(first and second and span(first)[1] < span(second)[0],
          "spacing %d: lapin's first colour ends before the second starts" % spacing)
    out = run(["print layout"] + series(["lapin", "x"], 2, 1, "syllableColours 1", "letterSpacing %d" % spacing) +
              ["wait 700", "shot " + shot("piece0"), "wait 1000", "shot " + shot("piece1")])
    for n, part in ((0, first), (1, second)):
        piece = ink(shot("piece%d" % n), board(out))
        check(piece and all(shade(p) == n for p in piece if shade(p) is not None),
              "spacing %d: syllable %d keeps its colour" % (spacing, n))
        check(piece and abs(span(piece)[0] - span(part)[0]) <= 1 and abs(span(piece)[1] - span(part)[1]) <= 1,
              "spacing %d: syllable %d at %s where the whole word has it at %s" % (spacing, n, span(piece), span(part)))

# Mirrored, the pieces come last first and are laid left to right, still spaced and
# in their syllable's colours: "lapin" grows to "nipal", as wide as "nipal" spaced,
# its "nip" in the second colour and its "al" in the first.
out = run(["print layout"] + series(["nipal", "x"], 1, 0, "letterSpacing 2") + ["wait 1500", "shot " + shot("nipal")])
rect = board(out)
left, right = span(ink(shot("nipal"), rect))
lines = series(["lapin", "x"], 7, 0.4, "letterSpacing 2", "syllableColours 1", "mirrorDisplay 1") + ["wait 1800"]
for n in range(10):
    lines += ["shot " + shot("mirror%d" % n), "wait 100"]
run(lines)
grown = max((ink(shot("mirror%d" % n), rect) for n in range(10)), key=len)
grown.sort(key=lambda p: p[0])
check(grown and abs((span(grown)[1] - span(grown)[0]) - (right - left)) <= 1,
      "mirrored lapin grows to nipal's spaced width: %s against %s" % (span(grown), (left, right)))
check(grown and shade(grown[0]) == 1 and shade(grown[-1]) == 0, "mirrored, each letter keeps its syllable's colour")

# A replay during a letter-by-letter presentation shows the whole item where the
# flash reading has it, spaced and coloured.
lines = ["print layout"] + series(["lapin", "x"], 1, 0, "letterSpacing 2", "syllableColours 1") + ["wait 1500", "shot " + shot("flash")]
lines += ["key Escape", "wait 600"] + series(["lapin", "x"], 4, 1) + ["wait 700", "click replay", "wait 400", "shot " + shot("replay")]
out = run(lines)
flash_ink = ink(shot("flash"), board(out))
replay_ink = ink(shot("replay"), board(out))
check(sorted(p[:2] for p in replay_ink) == sorted(p[:2] for p in flash_ink), "the replay draws the spaced item as flash reading does")

# A sentence: every word starts again with the first colour. "chocolat" has three
# syllables, so its last one and "chaud" both take the first colour.
out = run(["print layout"] + series(["chocolat chaud", "x"], 1, 0, "syllableColours 1") +
          ["wait 1500", "shot " + shot("sentence")])
coloured = sorted((p for p in ink(shot("sentence"), board(out)) if shade(p) is not None), key=lambda p: p[0])
xs = sorted(set(p[0] for p in coloured))
gap_at = max(range(1, len(xs)), key=lambda i: xs[i] - xs[i - 1]) if len(xs) > 1 else 0
word1 = [p for p in coloured if p[0] < xs[gap_at]]
word2 = [p for p in coloured if p[0] >= xs[gap_at]]
check(word1 and shade(word1[0]) == 0 and shade(word1[-1]) == 0, "chocolat begins and ends in the first colour")
check(word2 and all(shade(p) == 0 for p in word2), "chaud, a new word, starts again with the first colour")

# A long sentence with extra-large spacing still fits the board, whole.
sentence = "le petit chat gris de la voisine dort sur le tapis rouge du salon"
out = run(["print layout"] + series([sentence, "x"], 1, 0, "letterSpacing 2") +
          ["wait 1500", "shot " + shot("long"), "print currentItemText", "print itemFontPoints"])
rect = board(out)
left, right = span(ink(shot("long"), rect))
check("currentItemText " + sentence in out, "the long sentence is not cut")
check(left is not None and left > rect[0] + 20 and right < rect[0] + rect[2] - 20,
      "the spaced long sentence stays on the board: %s..%s within %s" % (left, right, rect))

# Each font draws every mode: ink on the board in each of the eight modes, within
# it, and each face looks its own in flash reading.
flash = {}
for face in ("andika", "opendyslexic", "liberation"):
    lines = ["print layout", "set itemFont " + face, "set letterSpacing 2", "set syllableColours 1"]
    for mode in range(8):
        lines += series(["lapin", "x"], mode, 0) + ["wait 2500", "shot " + shot("%s-%d" % (face, mode)), "key Escape", "wait 600"]
    out = run(lines + ["print itemFont"])
    check("itemFont " + face in out, face + " is the item font")
    rect = board(out)
    for mode in range(8):
        seen = ink(shot("%s-%d" % (face, mode)), rect)
        left, right = span(seen)
        check(len(seen) > 30 and left > rect[0] and right < rect[0] + rect[2] - 1,
              "%s draws mode %d on the board (%d pixels, %s..%s)" % (face, mode, len(seen), left, right))
    flash[face] = sorted((p[0], p[1]) for p in ink(shot(face + "-1"), rect))
check(len(set(tuple(v) for v in flash.values())) == 3, "the three faces draw lapin differently")

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
