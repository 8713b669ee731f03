#!/bin/bash
# Start-up of the real program under Xvfb: from the moment the process is started
# to the first home frame presented, read from the timing log's monotonic clock.
# The loading screen pauses 250 ms; pictures and sounds decode during it, so the
# figure that matters is how far above 250 ms the first home frame comes.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-9}
work=$(mktemp -d)
xvfb=""
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" 1280x1024
export HOME="$work"
for prefs in "" "1280|1024|6|oui|0|" "960|680|4|non|0|"; do
  mkdir -p "$work/Documents/Pimaflo"
  rm -f "$work/Documents/Pimaflo/preferences.txt"
  if [ -n "$prefs" ]; then
    echo "x|$(echo "$prefs" | sed 's/|/|x|/g')" | tr '|' '\n' > "$work/Documents/Pimaflo/preferences.txt"
  fi
  python3 - "$build/pimaflo" "$work" "$runs" "${prefs:-defaults}" <<'PY'
import os, signal, statistics, subprocess, sys, time
exe, work, runs, label = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
log = os.path.join(work, "timing.log")
times = []
for run in range(runs + 1):  # the first run fills the page cache and makes the folders
    if os.path.exists(log):
        os.remove(log)
    env = dict(os.environ, PIMAFLO_TIMING_LOG=log)
    start = time.monotonic() * 1000
    child = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seen = None
    for _ in range(3000):
        if os.path.exists(log):
            for line in open(log):
                if "first home frame, monotonic" in line:
                    seen = int(line.split()[-1])
        if seen is not None or child.poll() is not None:
            break
        time.sleep(0.01)
    child.send_signal(signal.SIGKILL)
    child.wait()
    if seen is None:
        sys.exit("%s: no first home frame in the timing log" % label)
    if run > 0:
        times.append(seen - start)
m = statistics.median(times)
print("%-20s first home frame %6.1f ms after the start (median of %d; %.0f to %.0f): %5.1f ms above the 250 ms pause"
      % (label, m, runs, min(times), max(times), m - 250))
PY
done
