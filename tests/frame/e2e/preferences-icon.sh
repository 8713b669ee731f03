#!/bin/bash
# The real program under X: the first corner icon of the options column starts the
# preferences editor beside the program, and the program ends; closing the
# editor starts the program again (the editor's process becomes it).
# Usage: preferences-icon.sh BUILD_DIR
set -u
build=$1
. "$(dirname "$0")/../../lib/e2e.sh"
e2e_init
[ -x "$build/pimaflo-preferences" ] || { echo "no pimaflo-preferences in $build"; exit 77; }

editor=
stop_editor() { [ -n "$editor" ] && kill "$editor" 2>/dev/null; }
trap 'stop_editor; e2e_cleanup' EXIT

e2e_start "$build/pimaflo"
if win=$(e2e_window "Pimaflo"); then
  sleep 2  # past the loading screen
  xdotool mousemove --window "$win" 20 20 click 1
  e2e_wait_exit 10
  [ "$e2e_status" = "0" ] || e2e_fail "after the icon the program's status is $e2e_status"
  # The editor is a process of its own: found by its window's title.
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "Préférences de Pimaflo" 2>/dev/null | head -n1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  if [ -n "$id" ]; then
    editor=$(xdotool getwindowpid "$id")
    xdotool windowfocus --sync "$id" 2>/dev/null
    xdotool key --window "$id" alt+a
    # Pimaflo comes back in the same process.
    e2e_pid=$editor
    if again=$(e2e_window "^Pimaflo$"); then
      sleep 2
      xdotool windowfocus --sync "$again" 2>/dev/null
      xdotool key --window "$again" Escape
      # Not a child of this shell: its end is seen, not waited for.
      for _ in $(seq 100); do kill -0 "$editor" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$editor" 2>/dev/null && e2e_fail "the program started again did not end on Escape"
      e2e_pid=
    else
      e2e_fail "the program did not start again after the editor closed"
    fi
  else
    e2e_fail "no preferences window after a click on the icon"
  fi
else
  e2e_fail "no visible window"
fi
e2e_done
