#!/usr/bin/env python3
"""A long series in every display mode under random commands of the reader.

  soak.py HEADLESS [--items N] [--commands N] [--seed S] [--modes 0,1,...] [--decorated]

Runs one headless script per mode: a series of N items with next, previous,
points, points taken back, O, pause, replay clicks and an occasional Escape
(after which a new series starts), all at random moments. Checks after every
command that the score never exceeds the furthest item reached (after going
back the item number may be below the score), that recordedCount never
exceeds itemCount, and that every result line is well formed; prints the
deepest call depth seen, which must not grow with the number of items.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

LINE = re.compile(r"^(\d+) -  (.*) - (\d+),(\d{3}) s( X)?$")


def make_script(args, mode, rng, prefs):
    out = ["prefs " + prefs, "wait 400", "set itemCount %d" % args.items,
           "set itemTimeSeconds 0.1", "set displayMode %d" % mode, "key Enter", "wait 300"]
    for _ in range(args.commands):
        roll = rng.random()
        if roll < 0.40:
            out.append("key " + rng.choice(["Enter", "Right", "N"]))
        elif roll < 0.50:
            out.append("key " + rng.choice(["Backspace", "Left"]))
        elif roll < 0.62:
            out.append(rng.choice(["key Space", "rclick 600 200"]))
        elif roll < 0.67:
            out.append("key Delete")
        elif roll < 0.72:
            out.append("key O")
        elif roll < 0.75:
            out += ["key P", "wait %d" % rng.randint(20, 200), "key P"]
        elif roll < 0.80:
            out.append("click 557 430")  # the central button: replay, or play/pause
        elif roll < 0.81:
            out += ["key Escape", "wait 300", "key Enter"]
        out.append("wait %d" % rng.randint(20, 400))
        out += ["print seriesActive", "print itemNumber", "print score", "print recordedCount",
                "print stackDepth"]
    out += ["print recordedCount"] + ["print result %d" % n for n in range(1, args.items + 1)] + ["quit"]
    return "\n".join(out) + "\n"


def check_run(args, mode, printed):
    values, failures, deepest, furthest = {}, [], 0, 0
    for line in printed:
        name, _, value = line.partition(" ")
        if name == "stackDepth":
            deepest = max(deepest, int(value))
        elif name == "recordedCount":
            if int(value) > args.items:
                failures.append("recordedCount %s above %d" % (value, args.items))
        elif name == "itemNumber":
            furthest = max(furthest, int(value)) if values.get("seriesActive") == "1" else 0
        elif name == "score":
            if values.get("seriesActive") == "1" and int(value) > furthest:
                failures.append("score %s above the furthest item %d" % (value, furthest))
        elif name == "result":
            number, _, text = value.partition(" ")
            if text and (not LINE.match(text) or LINE.match(text).group(1) != number):
                failures.append("malformed line %s: %r" % (number, text))
        values[name] = value
    return failures, deepest


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("headless")
    parser.add_argument("--items", type=int, default=500)
    parser.add_argument("--commands", type=int, default=2500)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--modes", default="0,1,2,3,4,5,6,7")
    parser.add_argument("--decorated", action="store_true")
    parser.add_argument("--compare-depth", type=int, default=0,
                        help="also run with this many items and require the same deepest call")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="pimaflo-soak-")
    prefs = os.path.join(work, "preferences.txt")
    with open(prefs, "w") as f:
        f.write("\n".join(["l", "960", "h", "680", "c", "4", "d", "oui" if args.decorated else "non",
                           "f", "0", "e", ""]) + "\n")
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, ".config"))
    failed = False
    depths = {}
    sizes = [args.items] + ([args.compare_depth] if args.compare_depth else [])
    for mode, items in ((int(m), n) for m in args.modes.split(",") for n in sizes):
        args.items = items
        rng = random.Random(args.seed * 100 + mode)
        script = os.path.join(work, "soak-%d.txt" % mode)
        with open(script, "w") as f:
            f.write(make_script(args, mode, rng, prefs))
        run = subprocess.run([args.headless, script], capture_output=True, env=env, timeout=3000)
        printed = run.stdout.decode("utf-8", "replace").splitlines()
        failures, deepest = check_run(args, mode, printed)
        if run.returncode != 0:
            failures.append("exit status %d: %s" % (run.returncode, run.stderr.decode("utf-8", "replace")[-2000:]))
        print("mode %d: %d items, %d commands, deepest call %d bytes%s" %
              (mode, args.items, args.commands, deepest, "" if not failures else ", FAILED"))
        for f in failures[:10]:
            print("  " + f)
        failed = failed or bool(failures)
        depths.setdefault(mode, set()).add(deepest)
    # Which commands happen to nest (a pause inside a replay, say) moves the deepest
    # call by a frame or two; a depth that grew with the items would differ by
    # hundreds of frames.
    for mode, seen in depths.items():
        if max(seen) - min(seen) > 512:
            print("mode %d: the deepest call grows with the number of items: %s" % (mode, sorted(seen)))
            failed = True
    subprocess.run(["rm", "-rf", work])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
