#!/bin/bash
# The real program under X: clicks on grid cells and on the step buttons change
# what the window shows, and a second click on a cell gives its first look back.
# Usage: grid-clicks.sh BUILD_DIR
set -u
build=$1
. "$(dirname "$0")/../../lib/e2e.sh"
e2e_init

# Default preferences: 960 x 680, 4 columns, so the grid starts at y 190 and the
# value rows at 20 (time) and 64 (items); leftColumnCenter is 106.
shot() { import -window "$win" "$e2e_work/$1.png"; }
# Pixels that differ between the same region of two shots: W H X Y.
differ() {
  compare -metric AE -crop "$3x$4+$5+$6" "$e2e_work/$1.png" "$e2e_work/$2.png" null: 2>&1 | sed 's/ .*//'
}
click_at() {
  xdotool mousemove --window "$win" "$1" "$2" click 1
  sleep 0.4
}

e2e_start "$build/pimaflo"
if win=$(e2e_window "Pimaflo"); then
  sleep 2  # past the loading screen
  xdotool windowfocus --sync "$win" 2>/dev/null
  shot start
  click_at 30 200  # cell "b"
  shot b-on
  [ "$(differ start b-on 45 26 16 190)" -gt 100 ] || e2e_fail "cell b looks the same after a click"
  [ "$(differ start b-on 45 26 61 190)" -eq 0 ] || e2e_fail "cell c changed with a click on b"
  click_at 30 200
  shot b-off
  [ "$(differ start b-off 45 26 16 190)" -eq 0 ] || e2e_fail "a second click does not give cell b its first look"

  click_at 150 50  # ">" of the time row: 2,0 becomes 2,1
  shot time-up
  [ "$(differ start time-up 40 18 86 42)" -gt 10 ] || e2e_fail "the time box did not change"
  [ "$(differ start time-up 40 18 86 86)" -eq 0 ] || e2e_fail "the items box changed with the time button"
  click_at 60 50   # "<": back to 2,0
  shot time-back
  [ "$(differ start time-back 40 18 86 42)" -eq 0 ] || e2e_fail "the time box does not show 2,0 again"

  click_at 175 95  # ">>" of the items row: 20 becomes 30
  shot items-up
  [ "$(differ start items-up 40 18 86 86)" -gt 10 ] || e2e_fail "the items box did not change"

  click_at 60 645  # the mode button opens its panel over the grid
  shot mode-panel
  [ "$(differ start mode-panel 170 250 25 330)" -gt 1000 ] || e2e_fail "the mode panel did not open"

  xdotool key --window "$win" Escape
  e2e_wait_exit 10
  [ "$e2e_status" = "0" ] || e2e_fail "Escape ended the program with status $e2e_status"
else
  e2e_fail "no visible window"
fi
e2e_done
