#!/bin/bash
# Drives the real pimaflo-preferences window under Xvfb with xdotool: typed values
# reach the file, Annuler changes nothing, missing folders are made, the default
# path follows the Documents folder, a failed save shows the error dialog.
# Usage: window_e2e.sh PIMAFLO_PREFERENCES
set -u
program=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }

work=$(mktemp -d)
xvfb=
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number on fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
# GTK's own allocations kept until exit would drown the report: leaks are not checked here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits for a visible window of the program whose title matches $1; prints its id.
window_named() {
  local id
  # A loaded machine and the sanitizers can make the first window slow to come.
  for _ in $(seq 300); do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Starts the program with the given arguments and focuses its window. A loaded
# machine sometimes refuses one X connection: the start is tried twice.
start() {
  local id attempt
  for attempt in 1 2; do
    "$program" "$@" &
    pid=$!
    id=$(window_named "Pimaflo\$") && break
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    sleep 1
  done
  if [ -z "$id" ]; then
    fail "no window for: $*"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    return 1
  fi
  xdotool windowfocus --sync "$id"
}

# Waits for the program to end; fails unless it ended with status 0.
finish() {
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$1: the window stayed open"
    kill "$pid"
  fi
  wait "$pid"
  local status=$?
  pid=
  [ "$status" = 0 ] || fail "$1: exit status $status"
}

# A dialog titled $1 has come over the form: it is closed with Fermer, the form
# must still be there, and Escape closes it ($2 names the case).
dialog_keeps_form() {
  local dialog form
  if dialog=$(window_named "$1"); then
    xdotool windowfocus --sync "$dialog" key alt+f
    form=$(window_named "Pimaflo\$") || fail "$2: the form closed with the dialog"
    [ -n "$form" ] && xdotool windowfocus --sync "$form" key Escape
  else
    fail "$2: no dialog"
  fi
}

# The value lines (2, 4, …, 20) of a file, one per line, and the file's line count.
values_of() { [ -f "$1" ] && { sed -n '2~2p' "$1"; wc -l <"$1"; }; }
expect_values() {  # FILE CASE VALUE…
  local file=$1 name=$2
  shift 2
  local expected
  expected=$(printf '%s\n' "$@" 20)
  [ "$(values_of "$file")" = "$expected" ] || fail "$name: got $(values_of "$file" | tr '\n' '|')"
}

printf 'l\n1280\nl\n1024\nl\n6\nl\noui\nl\n2\nl\n/usr/bin/gedit\n' >"$work/start.txt"
# The program's reading aids (lines 15 to 20), which the form does not show, stay as they were.
printf 'l\n960\nl\n680\nl\n4\nl\noui\nl\n0\nl\n\nl\noui\nl\n2\nl\noui\nl\nopendyslexic\n' >"$work/aids.txt"

# Every field changed from the keyboard, then Enregistrer (Alt+E).
cp "$work/start.txt" "$work/edit.txt"
if start --file "$work/edit.txt"; then
  xdotool type 1600
  xdotool key Tab && xdotool type 900
  xdotool key Tab && xdotool type 8
  xdotool key Tab space Tab Up Tab ctrl+a
  xdotool type "mousepad"
  xdotool key Tab space
  xdotool key alt+e
  finish edit
fi
# A file of twelve lines means sounds on; the switch turned them off.
expect_values "$work/edit.txt" edit 1600 900 8 non 1 mousepad non 0 non andika

if start --file "$work/aids.txt"; then
  xdotool key alt+e
  finish aids
fi
expect_values "$work/aids.txt" aids 960 680 4 oui 0 "" oui 2 oui opendyslexic

# Annuler (Alt+A) leaves the file byte for byte.
cp "$work/start.txt" "$work/cancel.txt"
if start --file "$work/cancel.txt"; then
  xdotool type 2000
  xdotool key alt+a
  finish cancel
fi
cmp -s "$work/start.txt" "$work/cancel.txt" || fail "cancel: the file changed"

# No file yet: the form shows the program's defaults and saving makes the folders.
if start --file "$work/new/Pimaflo/preferences.txt"; then
  xdotool key alt+e
  finish "new file"
fi
expect_values "$work/new/Pimaflo/preferences.txt" "new file" 960 680 4 oui 0 "" oui 0 non andika

# Without --file: the XDG Documents folder, else $HOME/Documents.
mkdir -p "$work/home1/.config" "$work/home2"
printf 'XDG_DOCUMENTS_DIR="$HOME/Dokumente"\n' >"$work/home1/.config/user-dirs.dirs"
for home in home1 home2; do
  if HOME="$work/$home" XDG_CONFIG_HOME="$work/$home/.config" start; then
    xdotool key alt+e
    finish "default path in $home"
  fi
done
[ -f "$work/home1/Dokumente/Pimaflo/preferences.txt" ] || fail "XDG Documents folder not used"
[ -f "$work/home2/Documents/Pimaflo/preferences.txt" ] || fail "\$HOME/Documents not used"

# A folder that cannot be made: the error dialog, then the form is still there.
echo "a file where a folder should be" >"$work/blocker"
if start --file "$work/blocker/Pimaflo/preferences.txt"; then
  xdotool key alt+e
  dialog_keeps_form "Enregistrement impossible" failure
  finish failure
fi

# The school server's address: the last field, kept alone in suivi-serveur.txt beside
# the preferences. One holding a password is refused (nothing written, the form stays).
mkdir -p "$work/srv"
cp "$work/start.txt" "$work/srv/preferences.txt"
to_server_field() { xdotool key Tab Tab Tab Tab Tab Tab Tab; }
if start --file "$work/srv/preferences.txt"; then
  to_server_field
  xdotool type "postgresql://pimaflo:topsecret@serveur.ecole/pimaflo"
  xdotool key alt+e
  dialog_keeps_form "Adresse du serveur refusée" password
  finish "address with a password"
fi
[ -e "$work/srv/suivi-serveur.txt" ] && fail "an address with a password was saved"
cmp -s "$work/start.txt" "$work/srv/preferences.txt" || fail "a refused address still saved the preferences"
address="postgresql://pimaflo@serveur.ecole/pimaflo?sslmode=verify-full"
if start --file "$work/srv/preferences.txt"; then
  to_server_field
  xdotool type "$address"
  xdotool key alt+e
  finish "address"
fi
[ "$(cat "$work/srv/suivi-serveur.txt" 2>/dev/null)" = "$address" ] || fail "address saved as: $(cat "$work/srv/suivi-serveur.txt" 2>&1)"
[ "$(wc -l <"$work/srv/suivi-serveur.txt")" = 1 ] || fail "the address file is not one line"
# Emptied: no server any more, the file goes.
if start --file "$work/srv/preferences.txt"; then
  to_server_field
  xdotool key ctrl+a BackSpace alt+e
  finish "address emptied"
fi
[ -e "$work/srv/suivi-serveur.txt" ] && fail "an emptied address left its file"

[ "$failures" = 0 ] && echo "all cases passed"
exit $((failures > 0))
