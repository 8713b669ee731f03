#!/bin/bash
# The native windows as the real program opens them under X: the word-source
# panel's "créer liste mots" and "modifier liste mots", a series fed by the list,
# S opening the report, its copy button on the clipboard, Fermer giving the keys
# back to the graphics window. Default 960 x 680 window: source panel button at
# (160, 648), its rows at x 110: "logatomes" y 480, "ordre aléatoire" 540,
# "modifier" 600, "créer" 630.
# Usage: program_e2e.sh BUILD_DIR
set -u
build=$1
. "$(dirname "$0")/../../lib/e2e.sh"
command -v xclip >/dev/null || { echo "xclip missing"; exit 77; }
e2e_init
work=$e2e_work
trap 'kill -9 $e2e_pid 2>/dev/null; e2e_pid=; e2e_cleanup' EXIT

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }

# Plain look: the decorated intro would come between Enter and item 1.
mkdir -p "$HOME/Documents/Pimaflo"
printf '%s\n' l 960 h 680 c 4 d non f 0 e '' >"$HOME/Documents/Pimaflo/preferences.txt"
e2e_start "$build/pimaflo"
graphics=$(e2e_window '^Pimaflo$') || { e2e_fail "no graphics window"; e2e_done; }
# Past the loading screen, the left column's ground shows.
for _ in $(seq 40); do
  import -window "$graphics" "$work/shot.png"
  [ "$(e2e_pixel "$work/shot.png" 20 186)" = "80,60,80" ] && break
  sleep 0.25
done
xdotool windowfocus --sync "$graphics"

# "créer liste mots": two items typed, then "Utiliser dans le jeu".
click "$graphics" 160 648
click "$graphics" 110 630
if editor=$(e2e_window '^Créer / modifier une liste de mots / phrases'); then
  xdotool windowfocus --sync "$editor"
  xdotool type "chat"
  xdotool key Return
  xdotool type "chien"
  click "$editor" 400 655
  e2e_window_gone '^Créer' || e2e_fail "Utiliser dans le jeu left the editor open"
else
  e2e_fail "créer liste mots opened no editor"
fi

# "modifier liste mots" shows the list taken over; its text copied with the
# keyboard, then the close box.
click "$graphics" 110 600
if editor=$(e2e_window '^Créer'); then
  xdotool windowfocus --sync "$editor"
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  [ "$(xclip -o -selection clipboard | od -An -c | tr -s ' \n' ' ')" = " c h a t \r \n c h i e n \r \n " ] ||
    e2e_fail "modifier shows: $(xclip -o -selection clipboard | od -An -c)"
  python3 "$(dirname "$0")/../../lib/close_box.py" "$editor"
  e2e_window_gone '^Créer' || e2e_fail "the close box left the editor open"
else
  e2e_fail "modifier liste mots opened no editor"
fi

# Only list items, in list order: "logatomes" and "ordre aléatoire" unticked,
# the panel closed, a series of one item read.
click "$graphics" 110 480
click "$graphics" 110 540
click "$graphics" 500 300
xdotool windowfocus --sync "$graphics"
xdotool key Return
sleep 3
xdotool key Right
sleep 1

# S opens the report on the recorded line; copy, then Fermer.
xdotool key s
if report=$(e2e_window '^Item / Temps de lecture / Réponse - élève : '); then
  xdotool windowfocus --sync "$report"
  click "$report" 310 655
  xclip -o -selection clipboard >"$work/clipboard"
  grep -q $'^1 -  chat - [0-9]*,[0-9][0-9][0-9] s X\r$' "$work/clipboard" ||
    e2e_fail "the report copied: $(od -c "$work/clipboard" | head -5)"
  grep -q $'^Réponses correctes : 0/1\r$' "$work/clipboard" || e2e_fail "no answers line in the copy"
  click "$report" 490 655
  e2e_window_gone '^Item' || e2e_fail "Fermer left the report open"
else
  e2e_fail "S opened no report"
fi

# The graphics window has the keyboard again: Escape goes home, a second one ends the program.
[ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = Pimaflo ] ||
  e2e_fail "the graphics window did not get the focus back"
xdotool key Escape
sleep 1
xdotool key Escape
e2e_wait_exit 10
[ "$e2e_status" = 0 ] || e2e_fail "the keys did not end the program (status $e2e_status)"
e2e_done
