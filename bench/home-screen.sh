#!/bin/bash
# CPU use and frames per second of the real program on the home screen under Xvfb.
#   bench/home-screen.sh [BUILD_DIR] [SECONDS]
# For each look and pacing: starts a private Xvfb and the program with fresh
# preferences, lets the loading screen pass, reads the program's CPU time from
# /proc over SECONDS (default 10), then ends it with Escape; the home screen's
# exit line gives the frames drawn and the time since it was entered.
set -euo pipefail
build=$(cd "${1:-build-bench}" && pwd)
seconds=${2:-10}
work=$(mktemp -d)
xvfb=
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" 1280x1024
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

run() {  # LABEL DECORATED(oui/non) FRAMESKIP
  export HOME="$work/home-$1"
  mkdir -p "$HOME/Documents/Pimaflo"
  printf '%s\n' largeur 960 hauteur 680 colonnes 4 illustre "$2" rythme "$3" editeur "" \
    > "$HOME/Documents/Pimaflo/preferences.txt"
  # The frame count comes from a trace line.
  PIMAFLO_TRACE=1 "$build/pimaflo" > "$work/out-$1.txt" 2>&1 &
  local pid=$! win=
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1) && [ -n "$win" ] && break
    sleep 0.1
  done
  sleep 2  # the loading screen
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$1: the program ended early:" >&2
    tail -n 20 "$work/out-$1.txt" >&2
    return 1
  fi
  local before=$(cpu_ticks "$pid")
  sleep "$seconds"
  local after=$(cpu_ticks "$pid")
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --window "$win" Escape
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" || true
  local line=$(grep "home screen:" "$work/out-$1.txt")
  local frames=$(echo "$line" | awk '{print $3}') ms=$(echo "$line" | awk '{print $6}')
  awk -v l="$1" -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" -v f="$frames" -v ms="$ms" \
    'BEGIN { printf "%-28s CPU %5.1f %% of one core   %5.1f frames/s (%d frames in %.1f s)\n", l, 100 * t / hz / s, f * 1000 / ms, f, ms / 1000 }'
}

run "decorated, frameSkip 0" oui 0
run "decorated, frameSkip 2" oui 2
run "plain, frameSkip 0" non 0
