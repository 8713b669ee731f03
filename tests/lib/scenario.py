#!/usr/bin/env python3
"""Runs one headless scenario and checks it, or names scenarios.

  scenario.py HEADLESS SCRIPT
  scenario.py --names SCRIPT...   "NAME<TAB>SCRIPT" a line (CTest and scripts/shots)

The script is a pimaflo-headless script with checks in its comments:
  #> TEXT            the next line the run must print: the text after "#> "
                     (in order; all must come; spaces ending a printed line
                     are not compared)
  #~ REGEX           the same, matched as a whole by a regular expression
  #absent TEXT       a line the run must not print
  #probe SHOT X Y R G B [TOLERANCE]   the pixel of a shot after the run
  #exit N            the exit status expected (default 0)
  #prefs LINE|LINE   a preferences file made for the run ('|' between its lines;
                     lines left out read as empty, as in an older file)
  #bare              run a copy of the driver in a folder without any asset
  #timinglog         the program's timing log is kept; its lines follow the
                     printed ones, each as "timing CLOCK ITEM PERIOD SINCE WHAT"
  #file PATH         a file that the run, or a program it started, writes; the
  #= TEXT            lines after it are the file's lines (CR LF or LF ends)
  #exec PATH         an executable file made before the run (a stand-in editor),
  #| TEXT            with these lines
  #blocked PATH      a plain file made where the run would make a folder (a
                     documents folder that cannot be written, even by root)
$OUT in the script is a fresh folder for shots and files; $HOME is the fresh
home folder of the run. Both are replaced everywhere, #prefs lines included.
With PIMAFLO_KEEP_SHOTS=DIR in the environment, the run's shots are copied
there as SCRIPT-NAME.png, whether it passed or not (scripts/shots compares them).
"""
import atexit
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def pixel(path, x, y):
    """The (r, g, b) of one pixel of a shot, read with ImageMagick."""
    text = subprocess.run(["convert", path, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "txt:-"],
                          capture_output=True, text=True).stdout
    values = text.splitlines()[-1].split("(", 1)[1].split(")", 1)[0].split(",")
    return tuple(int(float(v)) for v in values[:3])


def exact_text(comment):
    """The text of a #= or #| line: everything after the marker and one space."""
    text = comment[2:]
    return text[1:] if text.startswith(" ") else text


def scenario_name(script_path):
    """tests/AREA/scenario/NAME.pfs is AREA.NAME; a subfolder of scenario/ names
    the group instead: tests/frame/scenario/aids/kept.pfs is aids.kept."""
    parts = os.path.normpath(script_path)[:-len(".pfs")].split(os.sep)
    kind = len(parts) - 1 - parts[::-1].index("scenario")
    inside = parts[kind + 1:]
    return ".".join(inside if len(inside) > 1 else [parts[kind - 1]] + inside)


def main():
    if sys.argv[1] == "--names":
        for script_path in sys.argv[2:]:
            print(scenario_name(script_path) + "\t" + script_path)
        return 0
    headless, script_path = sys.argv[1], sys.argv[2]
    with open(script_path, encoding="utf-8") as f:
        source = f.read()
    # Beside the build, not under /tmp: the scripts' learners stand for pupils.
    work = tempfile.mkdtemp(prefix="pimaflo-scenario-", dir=os.path.dirname(os.path.abspath(headless)))
    atexit.register(shutil.rmtree, work, ignore_errors=True)
    home = os.path.join(work, "home")
    out = os.path.join(work, "out")
    os.makedirs(home)
    os.makedirs(out)
    source = source.replace("$OUT", out).replace("$HOME", home)
    expected, absent, probes, exit_expected, bare, timing = [], [], [], 0, False, False
    files, programs = [], []
    for line in source.splitlines():
        s = line.strip()
        if s.startswith("#>"):
            expected.append(("text", exact_text(s)))
        elif s.startswith("#~"):
            expected.append(("regex", s[2:].strip()))
        elif s.startswith("#file"):
            files.append((s[len("#file"):].strip(), []))
        elif s.startswith("#=") and files:
            files[-1][1].append(exact_text(s))
        elif s.startswith("#exec"):
            programs.append((s[len("#exec"):].strip(), []))
        elif s.startswith("#|") and programs:
            programs[-1][1].append(exact_text(s))
        elif s.startswith("#blocked"):
            blocked = s[len("#blocked"):].strip()
            os.makedirs(os.path.dirname(blocked), exist_ok=True)
            open(blocked, "w").close()
        elif s.startswith("#absent"):
            absent.append(s[len("#absent"):].strip())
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
    for path, lines in programs:
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        os.chmod(path, 0o755)
    script = os.path.join(work, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(source)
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
    keep = os.environ.get("PIMAFLO_KEEP_SHOTS")
    if keep:
        os.makedirs(keep, exist_ok=True)
        stem = os.path.splitext(os.path.basename(script_path))[0]
        for name in sorted(os.listdir(out)):
            if name.endswith(".png"):
                shutil.copy(os.path.join(out, name), os.path.join(keep, stem + "-" + name))
    failures = []
    if run.returncode != exit_expected:
        failures.append("exit status %d, expected %d" % (run.returncode, exit_expected))
    at = 0
    def matches(line, want):
        kind, text = want
        return line.rstrip() == text if kind == "text" else re.fullmatch(text, line) is not None

    for want in expected:
        while at < len(printed) and not matches(printed[at], want):
            at += 1
        if at == len(printed):
            failures.append("missing output line: %r" % want[1])
            at = 0
        else:
            at += 1
    for path, lines in files:
        # A program started by the run may still be writing it.
        for _ in range(100):
            if os.path.exists(path):
                break
            time.sleep(0.1)
        if not os.path.exists(path):
            failures.append("no file %s" % path)
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            got = f.read().splitlines()
        if got != lines:
            failures.append("file %s holds %r, expected %r" % (path, got, lines))
    for unwanted in absent:
        if unwanted in printed:
            failures.append("printed a line it must not: %r" % unwanted)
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
