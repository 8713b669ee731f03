#!/bin/bash
# Cost of one frame on each screen of the headless driver (Release build), and the
# driver's peak resident memory there.
#   bench/screens.sh [BUILD_DIR] [RUNS] [aids]
# With "aids", every screen is drawn with all the reading aids on: extra-large
# letter spacing, syllable colours and the OpenDyslexic face.
# For each screen two scripts are timed as whole processes: one that reaches the
# screen and quits, one that stays W ms longer; the difference divided by the
# frames of W ms (60 per second on the virtual clock) is one frame's cost. The
# time is the process's CPU time (user + system), which other work on a shared
# machine disturbs far less than the wall time.
# COUNT=instructions counts instructions under valgrind instead (exact, the same
# whatever the machine's load: for comparing two builds).
set -euo pipefail
build=$(cd "${1:-build-rel}" && pwd)
runs=${2:-5}
with_aids=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work"

prefs() {  # DECORATED(oui/non) -> a preferences file for 960 x 680, 4 columns
  printf '%s\n' largeur 960 hauteur 680 colonnes 4 illustre "$1" rythme 0 editeur "" >"$work/prefs-$1.txt"
  echo "$work/prefs-$1.txt"
}
plain=$(prefs non)
decorated=$(prefs oui)

# Past the decorated intro: a click ends its walk, its last second runs.
intro_skipped="wait 200
click 600 300
wait 1500"

series() {  # MODE -> a plain series of a sentence, 30 s per piece, on its first piece
  echo "prefs $plain
wait 400
set itemCount 3
set itemTimeSeconds 30
set displayMode $1
set wordList le petit chat dort|lune
key Enter
wait 2000"
}

cases=()
add() { cases+=("$1"); printf '%s\n' "$3" >"$work/case-$1.txt"; echo "$2" >"$work/wait-$1"; }
add home-decorated 10000 "prefs $decorated
wait 400"
add home-plain 10000 "prefs $plain
wait 400"
for mode in 0 1 2 3 4 5 6 7; do add "mode-$mode" 10000 "$(series "$mode")"; done
add mode-3-decorated 10000 "prefs $decorated
wait 400
set itemCount 3
set itemTimeSeconds 30
set displayMode 3
set wordList le petit chat dort|lune
key Enter
$intro_skipped
wait 500"
add results 8000 "prefs $decorated
wait 400
set itemCount 1
set itemTimeSeconds 0.5
set wordList lune
key Enter
$intro_skipped
key Space
wait 50
key Enter
wait 400"
# Score 9 on item 10 (a point is refused above the item number), then a point.
add milestone 2000 "prefs $decorated
wait 400
set itemCount 20
set itemTimeSeconds 0.1
key Enter
$intro_skipped
$(for _ in $(seq 9); do printf 'key Enter\nwait 400\n'; done)
set score 9
key Space
wait 50"

"$(dirname "$0")/frame_cost.py" "$build/pimaflo-headless" "$work" "$runs" "$with_aids" "${cases[@]}"
