#!/bin/bash
# The real program under X: without a display it says so and exits 1; with one,
# a window appears showing the left column, and Escape ends it with status 0,
# having printed nothing.
# Usage: startup.sh BUILD_DIR
set -u
build=$1
. "$(dirname "$0")/../../lib/e2e.sh"
e2e_init

# No display: one clear line, status 1.
out=$(env -u DISPLAY SDL_VIDEODRIVER=x11 "$build/pimaflo" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || e2e_fail "without a display the status is $status, not 1"
echo "$out" | grep -q "display" || e2e_fail "without a display it says: $out"

e2e_start "$build/pimaflo"
if win=$(e2e_window "Pimaflo"); then
  # Past the loading screen (slower under the sanitizers), the left column shows.
  ground=
  for _ in $(seq 40); do
    import -window "$win" "$e2e_work/shot.png"
    ground=$(e2e_pixel "$e2e_work/shot.png" 20 186)
    [ "$ground" = "80,60,80" ] && break
    sleep 0.25
  done
  [ "$ground" = "80,60,80" ] || e2e_fail "left column ground is $ground"
  size=$(identify -format "%w %h" "$e2e_work/shot.png")
  [ "$size" = "960 680" ] || e2e_fail "window size $size"
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool key --window "$win" Escape
  e2e_wait_exit 10
  [ "$e2e_status" = "0" ] || e2e_fail "Escape ended the program with status $e2e_status"
  # The trace lines are kept for PIMAFLO_TRACE=1: by default nothing is printed.
  [ -s "$e2e_work/stdout" ] && e2e_fail "printed on standard output: $(head -c 200 "$e2e_work/stdout")"
else
  e2e_fail "no visible window"
fi
e2e_done
