#!/usr/bin/env python3
"""A long series in every display mode under random commands of the reader.

  soak.py HEADLESS [--items N] [--commands N] [--seed S] [--modes 0,1,...]
                   [--variants plain,decorated] [--windows] [--memory]

Runs one headless script per mode and look: a series of N items with next,
previous, points, points taken back, O, pause, replay clicks and an occasional
Escape (after which a new series starts), all at random moments; with
--windows also the report (S, copy, close) and the list editor from the
word-source panel (typed lists taken over or dropped). Points bring the
milestones and finished series the results screen in the decorated look.
Checks after every command that the score never exceeds the furthest item
reached (after going back the item number may be below the score), that
recordedCount never exceeds itemCount, and that every result line is well
formed; prints the deepest call depth seen, which must not grow with the number
of items. With --memory it samples the driver's resident memory during the run
and fails when the last quarter lies more than MEMORY_SLACK_MB above the second.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import time

# The platform's text cache may hold up to 8 MB of textures and fills at the pace of
# the items (more of them since items are prepared piece by piece before their mark),
# so a bounded cache still filling late in the run must not read as a leak. Mode 6
# (one word at a time, with the windows) settles at the same last-quarter figure run
# after run (116.5 MB under ASan) from a second quarter of 103 to 108 MB: a plateau,
# reached late, not a growth; a leak would keep climbing past this margin.
MEMORY_SLACK_MB = 16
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
            out.append("click replay")  # the central button: replay, or play/pause
        elif roll < 0.81:
            out += ["key Escape", "wait 300", "key Enter"]
        elif args.windows and roll < 0.83:
            out += window_commands(rng)
        out.append("wait %d" % rng.randint(20, args.longest_wait))
        out += ["print seriesActive", "print itemNumber", "print score", "print recordedCount",
                "print stackDepth"]
    out += ["print recordedCount"] + ["print result %d" % n for n in range(1, args.items + 1)] + ["quit"]
    return "\n".join(out) + "\n"


# Lists the editor may be given: words, a sentence, a grapheme above 255, blanks.
TYPED_LISTS = ["chat\\nlune\\nvélo", "le petit chat dort\\nun œuf", "\\s\\n\\n", "maïs\\nl'école"]


def window_commands(rng):
    """The report or the editor, opened as a person does and left one of its ways."""
    if rng.random() < 0.5:
        way = rng.choice(["gui close", "gui button Fermer", "gui button Copier dans le presse-papiers"])
        return ["key S", "wait 50", "print window", way, "gui close", "wait 50"]
    row = rng.choice(["source.edit", "source.create"])
    way = rng.choice(["gui button Utiliser dans le jeu", "gui button Annuler les modifications", "gui close"])
    return ["click button.source", "wait 50", "click " + row, "wait 50", "print window",
            "gui type " + rng.choice(TYPED_LISTS), way, "gui close", "wait 50", "click right"]


def resident_mb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def run_sampled(command, env):
    """Runs the driver, sampling its resident memory every 0.2 s."""
    samples = []
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        child = subprocess.Popen(command, stdout=out, stderr=err, env=env)
        while child.poll() is None:
            rss = resident_mb(child.pid)
            if rss is not None:
                samples.append(rss)
            time.sleep(0.2)
        out.seek(0)
        err.seek(0)
        return child.returncode, out.read(), err.read(), samples


def memory_verdict(samples):
    """(text, failed): resident memory of the second quarter of the run against the last."""
    if len(samples) < 8:
        return "too short to sample memory", False
    q = len(samples) // 4
    second = sorted(samples[q:2 * q])[q // 2]
    last = sorted(samples[3 * q:])[len(samples[3 * q:]) // 2]
    text = "resident memory %.1f MB in the second quarter, %.1f MB in the last, peak %.1f MB" % (
        second, last, max(samples))
    return text, last - second > MEMORY_SLACK_MB


def check_run(args, mode, printed):
    values, failures, deepest, furthest = {}, [], 0, 0
    windows = {"Item / Temps de lecture / Réponse - élève : sans nom": 0, "Créer / modifier une liste de mots / phrases... : ": 0}
    for line in printed:
        if line in windows:
            windows[line] += 1
            continue
        name, _, value = line.partition(" ")
        if name == "stackDepth":
            deepest = max(deepest, int(value))
        elif name == "recordedCount":
            # Printed last of a command's values. Items can come and go between two
            # prints (a next queued behind a transition, then a previous), but the
            # line of item n written means item n + 1 was reached, unless n ended it.
            recorded = int(value)
            if recorded > args.items:
                failures.append("recordedCount %s above %d" % (value, args.items))
            if values.get("seriesActive") == "1":
                furthest = max(furthest, int(values["itemNumber"]), min(recorded + 1, args.items))
                if int(values["score"]) > furthest:
                    failures.append("score %s above the furthest item %d" % (values["score"], furthest))
            else:
                furthest = 0
        elif name == "result":
            number, _, text = value.partition(" ")
            if text and (not LINE.match(text) or LINE.match(text).group(1) != number):
                failures.append("malformed line %s: %r" % (number, text))
        values[name] = value
    if args.windows and min(windows.values()) == 0:
        failures.append("a window never opened: %s" % windows)
    return failures, deepest, sum(windows.values())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("headless")
    parser.add_argument("--items", type=int, default=500)
    parser.add_argument("--commands", type=int, default=2500)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--modes", default="0,1,2,3,4,5,6,7")
    parser.add_argument("--variants", default="plain", help="plain, decorated or plain,decorated")
    parser.add_argument("--longest-wait", type=int, default=400, help="ms between commands: 20 to this")
    parser.add_argument("--windows", action="store_true", help="also the report and the list editor")
    parser.add_argument("--memory", action="store_true", help="require resident memory to stay flat")
    parser.add_argument("--compare-depth", type=int, default=0,
                        help="also run with this many items and require the same deepest call")
    args = parser.parse_args()
    # Beside the build, not under /tmp: the soak's learners stand for pupils, and a
    # run that is killed must not leave its record where everyone can look.
    work = tempfile.mkdtemp(prefix="pimaflo-soak-", dir=os.path.dirname(os.path.abspath(args.headless)))
    prefs = {}
    for variant in args.variants.split(","):
        prefs[variant] = os.path.join(work, "preferences-%s.txt" % variant)
        with open(prefs[variant], "w") as f:
            f.write("\n".join(["l", "960", "h", "680", "c", "4", "d",
                               "oui" if variant == "decorated" else "non", "f", "0", "e", ""]) + "\n")
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, ".config"))
    if args.memory:
        # Under AddressSanitizer freed blocks wait in a quarantine of 256 MB, which
        # would read as growth; a small one still fills early in the run.
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=16").lstrip(":")
    failed = False
    depths = {}
    sizes = [args.items] + ([args.compare_depth] if args.compare_depth else [])
    runs = ((v, int(m), n) for v in args.variants.split(",") for m in args.modes.split(",") for n in sizes)
    for variant, mode, items in runs:
        args.items = items
        rng = random.Random(args.seed * 100 + mode + (50 if variant == "decorated" else 0))
        script = os.path.join(work, "soak-%s-%d.txt" % (variant, mode))
        with open(script, "w") as f:
            f.write(make_script(args, mode, rng, prefs[variant]))
        started = time.monotonic()
        status, stdout, stderr, samples = run_sampled([args.headless, script], env)
        printed = stdout.decode("utf-8", "replace").splitlines()
        failures, deepest, windows = check_run(args, mode, printed)
        if status != 0:
            failures.append("exit status %d: %s" % (status, stderr.decode("utf-8", "replace")[-2000:]))
        memory, grew = memory_verdict(samples)
        if args.memory and grew:
            failures.append("resident memory grew: " + memory)
        print("%s mode %d: %d items, %d commands, %d windows, deepest call %d bytes, %s, %.0f s%s" %
              (variant, mode, args.items, args.commands, windows, deepest, memory, time.monotonic() - started,
               "" if not failures else ", FAILED"))
        sys.stdout.flush()
        for f in failures[:10]:
            print("  " + f)
        failed = failed or bool(failures)
        depths.setdefault((variant, mode), set()).add(deepest)
    # Which commands happen to nest (a pause inside a replay, say) moves the deepest
    # call by a frame or two; a depth that grew with the items would differ by
    # hundreds of frames.
    for (variant, mode), seen in depths.items():
        if max(seen) - min(seen) > 512:
            print("%s mode %d: the deepest call grows with the number of items: %s" % (variant, mode, sorted(seen)))
            failed = True
    subprocess.run(["rm", "-rf", work])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
