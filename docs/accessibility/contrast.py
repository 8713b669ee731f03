#!/usr/bin/env python3
"""Contrast of the program's texts on their backgrounds, measured on real frames.

  docs/accessibility/contrast.py [BUILD_DIR]      (default: build)

Runs pimaflo-headless on short scripts (both looks, 960 x 680), then for every
text of the table below reads the pixels of a box around the text in the shot:
the pixels far from the text colour are the background. Prints the WCAG 2
contrast ratio of the text colour (taken from the drawing code) against the
median background and against the 5 % of background pixels closest to the text
colour (the worst of a busy or see-through background).
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# The frames of one look: home screen with a few cells and toggles on, each
# pop-up panel, a presented item (unlimited time) and, decorated, the results
# screen. The decorated look first skips its intro with a click.
def script(decorated, out):
    lines = ["wait 1500"]
    for x, y in ((30, 200), (30, 226), (30, 382), (50, 595)):
        lines += ["click %d %d" % (x, y), "wait 20"]
    lines += ["shot %s/home.png" % out, "click 60 645", "wait 40", "shot %s/modes.png" % out,
              "click 600 300", "wait 40", "click 150 645", "wait 40", "shot %s/sources.png" % out,
              "click 600 300", "wait 40", "set itemCount 1", "set itemTimeSeconds 0",
              "set wordList Le petit chat", "key Enter"]
    lines += ["wait 200", "click 600 300", "wait 3000"] if decorated else ["wait 1500"]
    lines += ["shot %s/item.png" % out]
    # The reading aids: the item in its syllable colours, and the aids block.
    lines += ["set syllableColours 1", "wait 40", "shot %s/syllables.png" % out, "set syllableColours 0",
              "click font.button", "wait 100", "shot %s/aids.png" % out, "click 600 300", "wait 40"]
    if decorated:
        lines += ["key Enter", "wait 2300", "shot %s/results.png" % out]
    return "\n".join(lines + ["quit", ""])


LOOKS = {"decorated": "oui", "plain": "non"}

# (look, shot, what, text colour, box x y w h). Colours as the code sets them.
LIGHT = (240, 240, 240)
# The two syllable colours; each is measured with the pixels of the other left out.
CORAL = (255, 150, 120)
SKY = (120, 190, 255)
DARK = (40, 20, 40)
TEXTS = [
    ("both", "home", "column labels (\"temps (s) :\")", LIGHT, (40, 20, 132, 16)),
    ("both", "home", "value boxes (\"2,0\")", LIGHT, (86, 42, 40, 18)),
    ("both", "home", "step buttons (\"<<\", \">\")", LIGHT, (26, 42, 20, 16)),
    ("both", "home", "export button", LIGHT, (40, 158, 130, 20)),
    ("both", "home", "grid cell, not selected (\"c\")", (50, 20, 50), (64, 192, 40, 22)),
    ("both", "home", "grid cell, selected (\"b\")", LIGHT, (19, 192, 40, 22)),
    ("both", "home", "toggle off (\"syll. cplx l\")", DARK, (112, 583, 80, 18)),
    ("both", "home", "toggle on (\"syll. cplx r\")", LIGHT, (25, 583, 80, 18)),
    ("both", "home", "bottom buttons (\"lect. flash\")", DARK, (26, 639, 80, 17)),
    ("both", "modes", "mode panel title", LIGHT, (36, 313, 146, 18)),
    ("both", "modes", "mode panel rows (\"lecture flash\")", LIGHT, (44, 346, 130, 18)),
    ("both", "modes", "mode panel ticks (\"afficher score\")", LIGHT, (70, 589, 110, 18)),
    ("both", "sources", "source panel rows (\"logatomes\")", LIGHT, (80, 473, 90, 18)),
    ("both", "sources", "source panel commands (\"charger liste mots\")", LIGHT, (44, 563, 130, 18)),
    ("decorated", "item", "item on the board", (255, 255, 255), (420, 260, 300, 70)),
    ("plain", "item", "item on the strip", (255, 255, 255), (420, 260, 300, 70)),
    ("both", "item", "counters (\"1\")", LIGHT, (870, 42, 50, 22)),
    ("plain", "home", "plain title (\"Pimaflo\")", LIGHT, (680, 328, 90, 24)),
    ("plain", "home", "plain header (\"mot n° :\")", LIGHT, (840, 10, 90, 22)),
    ("decorated", "results", "result lines", (255, 255, 255), (480, 250, 190, 90)),
    ("both", "syllables", "first syllable colour (\"Le pe\", \"chat\")", CORAL, (420, 260, 300, 70), SKY),
    ("both", "syllables", "second syllable colour (\"tit\")", SKY, (420, 260, 300, 70), CORAL),
    ("both", "aids", "aids block labels (\"espacement\")", LIGHT, (428, 556, 130, 22)),
    ("both", "aids", "aids choice (\"grand\")", LIGHT, (647, 555, 66, 26)),
    ("both", "aids", "aids choice chosen (\"normal\")", LIGHT, (571, 555, 72, 26)),
]


def luminance(rgb):
    def channel(c):
        c = c / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def pixels(path, box):
    x, y, w, h = box
    out = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    result = []
    for line in out.splitlines()[1:]:
        values = line.split("(", 1)[1].split(")", 1)[0].split(",")
        result.append(tuple(int(float(v)) for v in values[:3]))
    return result


def measure(path, text, box, other=None):
    def near(p, colour):
        return sum((a - b) ** 2 for a, b in zip(p, colour)) <= 110 ** 2
    far = [p for p in pixels(path, box) if not near(p, text) and not (other and near(p, other))]
    far.sort(key=lambda p: ratio(p, text))
    median = far[len(far) // 2]
    worst = far[len(far) // 20]
    return ratio(text, median), ratio(text, worst), median


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build")
    headless = os.path.join(build, "pimaflo-headless")
    work = tempfile.mkdtemp(prefix="pimaflo-contrast-")
    print("| look | text | colour | background (median) | ratio | worst 5 % |")
    print("|---|---|---|---|---|---|")
    for look, answer in LOOKS.items():
        out = os.path.join(work, look)
        os.makedirs(out)
        prefs = os.path.join(out, "preferences.txt")
        with open(prefs, "w") as f:
            f.write("\n".join(["l", "960", "h", "680", "c", "4", "d", answer, "f", "0", "e", ""]) + "\n")
        path = os.path.join(out, "script.txt")
        with open(path, "w") as f:
            f.write("prefs " + prefs + "\n" + script(look == "decorated", out))
        env = dict(os.environ, HOME=out, XDG_CONFIG_HOME=os.path.join(out, ".config"))
        env.pop("DISPLAY", None)
        subprocess.run([headless, path], env=env, capture_output=True, check=True)
        for where, shot, what, colour, box, *other in TEXTS:
            if where not in ("both", look):
                continue
            median_ratio, worst_ratio, median = measure(os.path.join(out, shot + ".png"), colour, box, *other)
            print("| %s | %s | %s | %s | %.1f | %.1f |" % (look, what, colour, median, median_ratio, worst_ratio))
    subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    main()
