#!/bin/bash
# Exposure timing of the real program under Xvfb: grapheme by grapheme, 1.0 s
# per piece, 5-syllable pseudo-words, 20 items driven with xdotool; the program's
# timing log gives every period's end and every piece's first present.
#   [LOAD=N] [RECORD=off|held] [FULLSCREEN=1] bench/presentation-timing.sh [BUILD_DIR]
# LOAD=N runs N busy processes beside the program for the whole run, each bounded
# to 15 minutes and all stopped at the end. RECORD=off puts a plain file where the
# learner record's folder would be, so that no reading is written (the record's cost
# is the difference with a run where it is on). RECORD=held has the sqlite3 shell
# hold a write transaction on the record from before the series to the program's
# end, as another program would. FULLSCREEN=1 runs on a 1920 x 1080
# screen, switched to full screen with F11 once the window is up; the clicks go to
# the controls' places at that size, read from the headless driver's layout (the
# build's pimaflo-headless).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
xvfb="" pid="" busy=() holder=""
trap 'kill $xvfb $pid "${busy[@]}" $holder 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq "${LOAD:-0}"); do
  timeout 900 yes >/dev/null &
  busy+=($!)
done
if [ "${RECORD:-on}" = off ]; then
  mkdir -p "$work/Documents"
  : >"$work/Documents/Pimaflo"
fi
fullscreen=${FULLSCREEN:-0}
screen=1280x1024
if [ "$fullscreen" = 1 ]; then
  screen=1920x1080
  printf '%s\n' "wait 400" "set fullscreen 1920 1080" "wait 100" "print layout" quit >"$work/layout.txt"
  mkdir "$work/layout-home"  # apart: nothing of that run may reach the program's own folder
  HOME="$work/layout-home" "$build/pimaflo-headless" "$work/layout.txt" 2>/dev/null | grep -E '^[a-z0-9.]+ -?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' >"$work/layout" || true
fi
# The middle of a control at the full-screen size: "X Y".
centre() {
  awk -v name="$1" '$1 == name { print int($2 + $4 / 2), int($3 + $5 / 2); found = 1 } END { exit !found }' "$work/layout" ||
    { echo "no area $1 in the layout" >&2; exit 1; }
}
echo "record: ${RECORD:-on}; busy processes: ${LOAD:-0}; full screen: $fullscreen; load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" "$screen"
export HOME="$work" PIMAFLO_TIMING_LOG="$work/timing.log"
/usr/bin/time -f "%U %S %e" -o "$work/time" "$build/pimaflo" >/dev/null 2>&1 &
pid=$!
win=""
# Up to 30 s for the window: a loaded machine starts the program slowly.
for _ in $(seq 300); do
  program=$(pgrep -P $pid | head -n1 || true)
  [ -n "$program" ] && win=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no window"; exit 1; }
sleep 2
xdotool windowfocus --sync "$win"
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.2; }
if [ "$fullscreen" = 1 ]; then
  xdotool key --window "$win" F11
  for _ in $(seq 50); do
    [ "$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')" = 1920x1080 ] && break
    sleep 0.1
  done
  size=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
  [ "$size" = 1920x1080 ] || { echo "F11 gave a window of $size"; exit 1; }
  sleep 2  # the pictures are made again for the new size
  time_down=$(centre time.down) mode_button=$(centre button.mode) mode_3=$(centre mode.3)
  echo "full-screen clicks: time.down at $time_down, button.mode at $mode_button, mode.3 at $mode_3"
  for _ in $(seq 10); do click $time_down; done   # time 2,0 -> 1,0
  click $mode_button                              # the mode panel
  click $mode_3                                   # "graph. par graph."
else
  for _ in $(seq 10); do click 64 45; done   # time 2,0 -> 1,0
  click 50 645                                # the mode panel
  click 100 418                               # "graph. par graph."
fi
record="$work/Documents/Pimaflo/suivi.sqlite"
if [ "${RECORD:-on}" = held ]; then
  {
    echo "BEGIN IMMEDIATE;"; echo "SELECT 'held';"
    timeout 900 sleep 900 & echo $! >"$work/sleep.pid"; wait
    echo "COMMIT;"
  } | sqlite3 "$record" >"$work/held" &
  holder_job=$!
  until [ "$(cat "$work/held" 2>/dev/null)" = held ]; do sleep 0.1; done
  holder=$(cat "$work/sleep.pid")
fi
xdotool key --window "$win" 5               # five syllables
sleep 0.3
xdotool key --window "$win" Return          # start
for _ in $(seq "${ITEMS:-20}"); do
  sleep 13
  xdotool key --window "$win" Return
done
sleep 1
xdotool key --window "$win" Escape
sleep 0.5
xdotool key --window "$win" Escape
# In full screen the first Escape on the home screen only leaves it.
if [ "$fullscreen" = 1 ]; then
  sleep 0.5
  xdotool key --window "$win" Escape
fi
wait $pid || true
kill "${busy[@]}" 2>/dev/null || true
busy=()
[ -n "${KEEP_LOG:-}" ] && cp "$work/timing.log" "$KEEP_LOG"
python3 - "$work/timing.log" "$work/time" <<'PY'
import statistics, sys
starts, ends, firsts, item_starts = {}, [], [], {}
late_end, late_first, spans, worst, priority = [], [], [], [], set()
for line in open(sys.argv[1]):
    clock, item, period, since, what = (line.rstrip("\n").split(" ", 4) + [""])[:5]
    clock, item, period = int(clock), int(item), int(period)
    key = (item, period)
    if what == "start":
        starts[key] = clock
        if period == 0:
            item_starts[item] = clock
    elif what == "end" and key in starts:
        late_end.append(clock - (starts[key] + 1000))
    elif what.startswith("priority "):
        priority.add(what[len("priority "):])
    elif what.startswith("mark-to-present worst "):
        worst.append(int(what.split()[-1]))
    elif what.startswith("piece") and key in starts and key not in firsts:
        firsts.append(key)
        late_first.append(clock - (starts[key] + 100))
firsts = set(firsts)
for item, t0 in item_starts.items():
    if (item, 9) in starts:
        spans.append(starts[(item, 9)] - t0 - 9000)
user, system, wall = (float(v) for v in open(sys.argv[2]).read().split()[-3:])
print("priority: %s" % "; ".join(sorted(priority)) if priority else "priority: not stated")
print("periods: %d; end detected after the deadline by: median %.1f ms, max %d ms" %
      (len(late_end), statistics.median(late_end), max(late_end)))
print("periods ending more than 2 ms late: %d (%s)" %
      (sum(1 for v in late_end if v > 2), sorted(v for v in late_end if v > 2)))
print("first draw after the 100 ms mark: median %.1f ms, max %d ms" %
      (statistics.median(late_first), max(late_first)))
if worst:
    print("mark to present, worst of each item: median %.1f ms, max %d ms" % (statistics.median(worst), max(worst)))
if spans:
    print("10th piece starts after 9 x 1000 ms by: median %.1f ms, max %d ms (%d items)" %
          (statistics.median(spans), max(spans), len(spans)))
print("CPU: %.1f s user + %.1f s system over %.1f s (%.0f %% of one core)" %
      (user, system, wall, 100 * (user + system) / wall))
PY
# Says what the record holds, so that a run "with the record on" shows it was.
if [ -n "$holder" ]; then
  echo "items in the journal beside the held record: $(grep -c '^item' "$record-attente" 2>/dev/null || echo 0)"
  kill "$holder"
  holder=""
  wait "$holder_job"
fi
if [ -f "$record" ]; then
  echo "items in the learner record: $(sqlite3 "file:$record?mode=ro" 'SELECT count(*) FROM items')"
else
  echo "items in the learner record: no record"
fi
