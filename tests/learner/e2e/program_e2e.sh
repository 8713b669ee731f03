#!/usr/bin/env bash
# The learner record in the real program under X: the learner plate on the home
# screen, L opening the learners window, a learner made and chosen there, a short
# series recorded under that learner, "Suivi de lecture" opened from the plate's
# chart control; then a kill -9 in the middle of a series, after which every item
# the program had left is in the record and `pimaflo-record check` passes.
# Screenshots go to the folder given second (docs/screens/make.sh gives its own).
#   program_e2e.sh BUILD_DIR [SHOTS_DIR]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../lib/e2e.sh"
build=$1
tool=$build/pimaflo-record
e2e_init
command -v import >/dev/null || { echo "imagemagick missing"; exit 77; }
screens=${2:-$e2e_work}
trap 'kill -9 $e2e_pid 2>/dev/null; e2e_pid=; e2e_cleanup' EXIT
rec=$HOME/Documents/Pimaflo/suivi.sqlite

# Plain look at 960 x 680: the decorated intro would come between Enter and item 1.
mkdir -p "$HOME/Documents/Pimaflo"
printf '%s\n' l 960 h 680 c 4 d non f 0 e '' >"$HOME/Documents/Pimaflo/preferences.txt"
# Where to click: the program's own layout table, as the headless driver prints it.
printf 'prefs %s\nwait 400\nprint layout\nquit\n' "$HOME/Documents/Pimaflo/preferences.txt" >"$e2e_work/layout.pfs"
HOME=$e2e_work/layout-home "$build/pimaflo-headless" "$e2e_work/layout.pfs" >"$e2e_work/layout.txt" 2>/dev/null
# NAME: "x y" of the middle of that place; "x y" of its top left corner with +2.
centre() { awk -v n="$1" '$1 == n { print $2 + int($4 / 2), $3 + int($5 / 2) }' "$e2e_work/layout.txt"; }
inside() { awk -v n="$1" '$1 == n { print $2 + 2, $3 + 2 }' "$e2e_work/layout.txt"; }
[ -n "$(centre learner.plate)" ] && [ -n "$(centre items.fastdown)" ] || { e2e_fail "no layout: $(head -3 "$e2e_work/layout.txt")"; e2e_done; }

click() { read -r x y <<<"$(centre "$1")"; xdotool mousemove --window "$graphics" "$x" "$y" click 1; sleep 0.3; }
key() { xdotool windowfocus --sync "$graphics" 2>/dev/null; xdotool key --clearmodifiers "$@"; sleep 0.4; }
# Starts the program and waits for the home screen (the left column's ground).
start_program() {
  e2e_start env "$@" "$build/pimaflo"
  # A loaded machine with the sanitizers can take longer than one wait to show it.
  graphics=$(e2e_window '^Pimaflo$') || graphics=$(e2e_window '^Pimaflo$') ||
    { e2e_fail "no graphics window"; e2e_done; }
  for _ in $(seq 60); do
    import -window "$graphics" "$e2e_work/shot.png"
    [ "$(e2e_pixel "$e2e_work/shot.png" 20 186)" = "80,60,80" ] && break
    sleep 0.25
  done
  xdotool windowfocus --sync "$graphics"
}
# Three items, no time limit: each stays until Enter.
short_series_setup() {
  click items.fastdown; click items.fastdown; click items.up; click items.up
  click time.fastdown; click time.fastdown
}

# --- The plate, the learners window, a series, the progress window.
start_program
import -window "$graphics" "$screens/accueil-eleve.png"
read -r px py <<<"$(inside learner.plate)"
[ "$(e2e_pixel "$screens/accueil-eleve.png" "$px" "$py")" = "30,20,50" ] ||
  e2e_fail "no learner plate at $px,$py: $(e2e_pixel "$screens/accueil-eleve.png" "$px" "$py")"
key l
if learners=$(e2e_window '^Élèves$'); then
  sleep 0.5
  xdotool windowfocus --sync "$learners"
  xdotool type --delay 20 "Tom"
  xdotool key --clearmodifiers alt+n
  sleep 0.4
  xdotool key --clearmodifiers alt+c
  e2e_window_gone '^Élèves$' || e2e_fail "Choisir left the learners window open"
else
  e2e_fail "L opened no learners window"
fi
short_series_setup
key Return
sleep 1
for _ in 1 2 3; do key Return; sleep 0.3; done
sleep 0.5
# Back on the home screen, the plate names the learner.
import -window "$graphics" "$screens/accueil-apres-serie.png"
series=$(env -u PIMAFLO_RECORD_SERVER "$tool" --record "$rec" series 2>/dev/null | tail -n +2)
[ "$(cut -f2,5 <<<"$series")" = $'Tom\t3' ] || e2e_fail "the series in the record: $series"
click learner.progress
if progress=$(e2e_window '^Suivi de lecture'); then
  sleep 1
  import -window "$progress" "$screens/suivi-depuis-accueil.png"
  # Opened on the current learner: the selected series is the one just read.
  xdotool windowfocus --sync "$progress" 2>/dev/null
  xdotool key --clearmodifiers alt+v
  if items=$(e2e_window '^Série du '); then
    [[ "$(xdotool getwindowname "$items")" == *" : Tom" ]] || e2e_fail "the series shown: $(xdotool getwindowname "$items")"
    python3 "$here/../../lib/close_box.py" "$items"
    e2e_window_gone '^Série du ' || e2e_fail "the series' items window did not close"
  else
    e2e_fail "no series in the progress window"
  fi
  python3 "$here/../../lib/close_box.py" "$progress"
  e2e_window_gone '^Suivi de lecture' || e2e_fail "the progress window did not close"
else
  e2e_fail "the chart control opened no progress window"
fi
key Escape
e2e_wait_exit 10
[ "$e2e_status" = 0 ] || e2e_fail "the program did not end with Escape: $e2e_status"

# --- kill -9 during a series: the items it had left are kept, and the file is sound.
log=$e2e_work/timing.log
start_program PIMAFLO_TIMING_LOG="$log"
click time.fastdown; click time.fastdown
key Return
# An item is left once the next one has started: the log says when.
started() { awk '$5 == "start" && $3 == 0 { n = $2 } END { print n + 0 }' "$log" 2>/dev/null; }
for item in 1 2 3 4 5; do
  for _ in $(seq 50); do [ "$(started)" -ge "$item" ] && break; sleep 0.1; done
  key Return
done
for _ in $(seq 50); do [ "$(started)" -ge 6 ] && break; sleep 0.1; done
left=$(( $(started) - 1 ))
# One more Enter, and the kill before its write can be sure to have ended.
xdotool key Return
kill -9 "$e2e_pid"
wait "$e2e_pid" 2>/dev/null
e2e_pid=
[ "$left" -ge 5 ] || e2e_fail "only $left items left before the kill"
rows=$(env -u PIMAFLO_RECORD_SERVER "$tool" --record "$rec" export --learner Tom 2>/dev/null | tail -n +2 | tr -d '\r')
last=$(env -u PIMAFLO_RECORD_SERVER "$tool" --record "$rec" series --learner Tom 2>/dev/null | tail -n 1 | cut -f8)
numbers=$(awk -F';' -v s="$last" '$2 == s { print $8 }' <<<"$rows" | sort -n | tr '\n' ' ')
for n in $(seq 1 "$left"); do
  [[ " $numbers" == *" $n "* ]] || e2e_fail "item $n of the killed series is missing (kept: $numbers)"
done
out=$(env -u PIMAFLO_RECORD_SERVER "$tool" --record "$rec" check 2>&1) || e2e_fail "check after kill -9: $out"
e2e_done
