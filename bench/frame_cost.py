#!/usr/bin/env python3
"""One frame's cost on each screen of the headless driver, for bench/screens.sh and
bench/fullscreen.sh.

  frame_cost.py EXE WORK RUNS AIDS(aids|-) CASE...

WORK holds, for each CASE, case-CASE.txt (a script that reaches the screen) and
wait-CASE (W, in ms of the virtual clock). Two scripts are run: the case, and the
case staying W ms longer; the difference over the frames of W ms (60 a second) is
one frame.

By default the figure is CPU time (user + system), the median of RUNS runs of each
taken in turns. With COUNT=instructions it is the count of instructions executed,
read by valgrind's cachegrind: exact and the same from run to run, whatever else the
machine is doing, so it shows a change between two builds that CPU time on a shared
machine hides (one run each, W cut to a fifth).
"""
import os, re, statistics, subprocess, sys, tempfile

exe, work, runs, with_aids, cases = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] == "aids", sys.argv[5:]
AIDS = "set letterSpacing 2\nset syllableColours 1\nset itemFont opendyslexic\n"
instructions = os.environ.get("COUNT") == "instructions"


def cpu_and_peak(script):
    """CPU time (s) and peak resident memory (MB) of one run."""
    child = subprocess.Popen([exe, script], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit("%s ended with status %d" % (script, status))
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def instruction_count(script):
    """Instructions executed by one run, every thread counted."""
    with tempfile.NamedTemporaryFile(dir=work) as out:
        run = subprocess.run(["valgrind", "--tool=cachegrind", "--cache-sim=no", "--cachegrind-out-file=" + out.name,
                              exe, script], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.exit("%s ended with status %d under valgrind" % (script, run.returncode))
        found = re.search(r"I\s+refs:\s+([\d,]+)", run.stderr)
        if not found:
            sys.exit("no instruction count from valgrind for %s" % script)
        return int(found.group(1).replace(",", ""))


if instructions:
    print("%-20s %22s" % ("screen", "one frame"))
else:
    print("%-20s %14s %10s" % ("screen", "one frame", "peak RSS"))
for case in cases:
    body = open("%s/case-%s.txt" % (work, case)).read()
    if with_aids:  # on the home screen, before the series starts
        body = body.replace("wait 400\n", "wait 400\n" + AIDS, 1)
    wait = int(open("%s/wait-%s" % (work, case)).read())
    if instructions:
        wait //= 5
    for name, extra in (("short", ""), ("long", "wait %d\n" % wait)):
        with open("%s/%s-%s.txt" % (work, case, name), "w") as f:
            f.write(body + extra + "quit\n")
    frames = wait * 60 / 1000.0
    short_script, long_script = ("%s/%s-%s.txt" % (work, case, n) for n in ("short", "long"))
    if instructions:
        cost = (instruction_count(long_script) - instruction_count(short_script)) / frames
        print("%-20s %12.3f M instructions" % (case, cost / 1e6))
        continue
    short, long, peak = [], [], 0.0
    for _ in range(runs):  # in turns, so that a change of load hits both alike
        short.append(cpu_and_peak(short_script)[0])
        t, rss = cpu_and_peak(long_script)
        long.append(t)
        peak = max(peak, rss)
    cost = (statistics.median(long) - statistics.median(short)) * 1000 / frames
    print("%-20s %11.2f ms %7.1f MB" % (case, cost, peak))
