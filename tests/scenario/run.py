#!/usr/bin/env python3
"""Runs one headless scenario and checks it.

  run.py HEADLESS SCRIPT

The script is a pimaflo-headless script with checks in its comments:
  #> TEXT            the next line the run must print (in order; all must come)
  #~ REGEX           the same, matched as a whole by a regular expression
  #probe SHOT X Y R G B [TOLERANCE]   the pixel of a shot after the run
  #exit N            the exit status expected (default 0)
  #prefs LINE|LINE   a preferences file made for the run (12 lines, '|' between)
  #bare              run a copy of the driver in a folder without any asset
  #timinglog         the program's timing log is kept; its lines follow the
                     printed ones, each as "timing CLOCK ITEM PERIOD SINCE WHAT"
$OUT in the script is a fresh folder for shots and files; HOME is a fresh folder too.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def pixel(path, x, y):
    """The (r, g, b) of one pixel of a shot, read with ImageMagick."""
    text = subprocess.run(["convert", path, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "txt:-"],
                          capture_output=True, text=True).stdout
    values = text.splitlines()[-1].split("(", 1)[1].split(")", 1)[0].split(",")
    return tuple(int(float(v)) for v in values[:3])


def main():
    headless, script_path = sys.argv[1], sys.argv[2]
    with open(script_path, encoding="utf-8") as f:
        source = f.read()
    work = tempfile.mkdtemp(prefix="pimaflo-scenario-")
    home = os.path.join(work, "home")
    out = os.path.join(work, "out")
    os.makedirs(home)
    os.makedirs(out)
    expected, probes, exit_expected, bare, timing = [], [], 0, False, False
    for line in source.splitlines():
        s = line.strip()
        if s.startswith("#>"):
            expected.append(("text", s[2:].strip().replace("$OUT", out)))
        elif s.startswith("#~"):
            expected.append(("regex", s[2:].strip()))
        elif s.startswith("#probe"):
            probes.append(s.split()[1:])
        elif s == "#timinglog":
            timing = True
        elif s == "#bare":
            bare = True
        elif s.startswith("#exit"):
            exit_expected = int(s.split()[1])
        elif s.startswith("#prefs"):
            path = os.path.join(work, "preferences.txt")
            with open(path, "w", encoding="latin-1") as p:
                p.write("\n".join(s[len("#prefs"):].strip().split("|")) + "\n")
            source = "prefs " + path + "\n" + source
    script = os.path.join(work, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(source.replace("$OUT", out))
    if bare:
        copy = os.path.join(work, "bare", os.path.basename(headless))
        os.makedirs(os.path.dirname(copy))
        shutil.copy(headless, copy)
        headless = copy
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    env.pop("DISPLAY", None)
    log = os.path.join(out, "timing.log")
    if timing:
        env["PIMAFLO_TIMING_LOG"] = log
    run = subprocess.run([headless, script], capture_output=True, env=env, timeout=600)
    printed = run.stdout.decode("utf-8", "replace").splitlines()
    if timing and os.path.exists(log):
        with open(log, encoding="utf-8") as f:
            printed += ["timing " + line.rstrip("\n") for line in f]
    failures = []
    if run.returncode != exit_expected:
        failures.append("exit status %d, expected %d" % (run.returncode, exit_expected))
    at = 0
    def matches(line, want):
        kind, text = want
        return line == text if kind == "text" else re.fullmatch(text, line) is not None

    for want in expected:
        while at < len(printed) and not matches(printed[at], want):
            at += 1
        if at == len(printed):
            failures.append("missing output line: %r" % want[1])
            at = 0
        else:
            at += 1
    for probe in probes:
        shot = probe[0].replace("$OUT", out)
        x, y, r, g, b = (int(v) for v in probe[1:6])
        tolerance = int(probe[6]) if len(probe) > 6 else 0
        if not os.path.exists(shot):
            failures.append("no shot %s" % shot)
            continue
        got = pixel(shot, x, y)
        if any(abs(g_ - w_) > tolerance for g_, w_ in zip(got, (r, g, b))):
            failures.append("pixel (%d, %d) of %s is %s, expected %s" % (x, y, os.path.basename(shot), got, (r, g, b)))
    if failures:
        print("printed:\n  " + "\n  ".join(printed))
        print("errors:\n" + run.stderr.decode("utf-8", "replace")[-3000:])
        print("FAILED " + os.path.basename(script_path) + ":\n  " + "\n  ".join(failures))
        return 1
    subprocess.run(["rm", "-rf", work])
    return 0


if __name__ == "__main__":
    sys.exit(main())
