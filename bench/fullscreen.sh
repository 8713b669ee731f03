#!/bin/bash
# Cost of one frame in full screen on a 1920 x 1080 monitor (Release build), in
# the normal and the projection view: the home screen, an item on the board, the
# results. Measured as bench/screens.sh does: two runs of each script, one W ms
# longer, the difference of their CPU times over the frames of W ms.
#   bench/fullscreen.sh [BUILD_DIR] [RUNS]
# COUNT=instructions counts instructions under valgrind instead (exact, the same
# whatever the machine's load: for comparing two builds).
set -euo pipefail
build=$(cd "${1:-build-rel}" && pwd)
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work"
printf '%s\n' largeur 960 hauteur 680 colonnes 4 illustre oui rythme 0 editeur "" >"$work/prefs.txt"

start() {  # VIEW(0/1) -> full screen in that view, on the home screen
  echo "prefs $work/prefs.txt
wait 400
set fullscreen 1920 1080
wait 100
set projection $1"
}
# An item that stays 30 s on the board, the intro skipped.
item="set itemCount 3
set itemTimeSeconds 30
set displayMode 1
set wordList chapeau|lune
key Enter
wait 200
click 1000 300
wait 2500"
results="set itemCount 1
set itemTimeSeconds 0.5
set wordList lune
key Enter
wait 200
click 1000 300
wait 1500
key Space
wait 50
key Enter
wait 400"

cases=()
add() { cases+=("$1"); printf '%s\n' "$3" >"$work/case-$1.txt"; echo "$2" >"$work/wait-$1"; }
for view in 0 1; do
  name=$([ "$view" = 1 ] && echo projection || echo normal)
  add "home-$name" 10000 "$(start "$view")"
  add "item-$name" 10000 "$(start "$view")
$item"
  add "results-$name" 8000 "$(start "$view")
$results"
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$(dirname "$0")/frame_cost.py" "$build/pimaflo-headless" "$work" "$runs" - "${cases[@]}"
