#!/bin/bash
# Start-up and per-frame cost of the headless driver (Release build), in wall time
# and in CPU time.
#   bench/frames.sh [BUILD_DIR] [RUNS]
# Start-up: a script that quits at the first frame of the home loop (the virtual
# clock makes the loading screen's 250 ms pause cost nothing). Frame cost: the
# extra time of 1200 more frames of the home loop, divided by 1200.
set -euo pipefail
build=${1:-build}
runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work"
printf 'wait 300\nquit\n' > "$work/first.txt"
printf 'wait 300\nwait 20000\nquit\n' > "$work/many.txt"
for prefs in "" "1280|1024|6|oui|0|" "960|680|4|non|0|"; do
  script_prefix=""
  if [ -n "$prefs" ]; then
    echo "x|$(echo "$prefs" | sed 's/|/|x|/g')" | tr '|' '\n' > "$work/prefs.txt"
    script_prefix="prefs $work/prefs.txt"
  fi
  for s in first many; do { echo "$script_prefix"; cat "$work/$s.txt"; } > "$work/run-$s.txt"; done
  python3 - "$build/pimaflo-headless" "$work" "$runs" "${prefs:-defaults}" <<'PY'
import os, statistics, subprocess, sys, time
exe, work, runs, label = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
def median(script):
    """Median wall time and median CPU time (user + system) of RUNS processes."""
    walls, cpus = [], []
    for _ in range(runs):
        t = time.perf_counter()
        child = subprocess.Popen([exe, script], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            sys.exit("%s ended with status %d" % (script, status))
        walls.append(time.perf_counter() - t)
        cpus.append(usage.ru_utime + usage.ru_stime)
    return statistics.median(walls), statistics.median(cpus)
first, first_cpu = median(work + "/run-first.txt")
many, many_cpu = median(work + "/run-many.txt")
print("%-22s start-up to first loop frame %6.1f ms (CPU %6.1f ms)   one loop frame %5.2f ms (CPU %5.2f ms)" %
      (label, first * 1000, first_cpu * 1000, (many - first) * 1000 / 1200, (many_cpu - first_cpu) * 1000 / 1200))
PY
done
