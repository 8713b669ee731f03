#!/bin/bash
# The real window on a 1920 x 1080 screen: F11 covers the screen and the layout
# follows (the counters grow), a series runs in full screen, F11 gives back the
# 960 x 680 window, and Escape then quits as usual.
# Usage: fullscreen.sh BUILD_DIR [SHOTS_FOLDER]
set -u
build=$1
shots=${2:-}
E2E_SCREEN=1920x1080
. "$(dirname "$0")/../../lib/e2e.sh"
e2e_init
command -v import >/dev/null || { echo "ImageMagick missing"; exit 77; }

# A shot of the whole screen, kept in the shots folder when one is given.
shot() {
  import -window root "$e2e_work/$1.png"
  [ -n "$shots" ] && cp "$e2e_work/$1.png" "$shots/$1.png"
}

# Waits until the window has that size; prints the size it has.
window_size() {
  local size=
  for _ in $(seq 50); do
    size=$(xdotool getwindowgeometry "$win" 2>/dev/null | sed -n 's/.*Geometry: //p')
    [ "$size" = "$1" ] && break
    sleep 0.1
  done
  echo "$size"
}

# Waits until the pixel of a fresh shot of the program's window has the colour.
wait_pixel() {
  local name=$1 x=$2 y=$3 want=$4 got=
  for _ in $(seq 40); do
    import -window "$win" "$e2e_work/probe.png"
    got=$(e2e_pixel "$e2e_work/probe.png" "$x" "$y")
    [ "$got" = "$want" ] && return 0
    sleep 0.25
  done
  e2e_fail "$name: pixel ($x, $y) is $got, not $want"
}

e2e_start "$build/pimaflo"
win=$(e2e_window "Pimaflo") || { e2e_fail "no visible window"; e2e_done; }
xdotool windowfocus --sync "$win" 2>/dev/null
# Past the loading screen the options column shows.
wait_pixel "home" 20 186 "80,60,80"
[ "$(window_size 960x680)" = "960x680" ] || e2e_fail "the window is not 960 x 680 at start"

xdotool key --window "$win" F11
size=$(window_size 1920x1080)
[ "$size" = "1920x1080" ] || e2e_fail "F11 gave a window of $size"
# The item counter's glass, grown with the height, at the screen's right edge.
wait_pixel "full-screen home" 1800 84 "15,42,34"
shot fullscreen-home

# A series in full screen: start, skip the intro, a point, the next item.
xdotool key --window "$win" Return
sleep 1
xdotool mousemove --window "$win" 1000 900 click 1
sleep 4
xdotool key --window "$win" space
sleep 0.5
shot fullscreen-series
xdotool key --window "$win" Right
sleep 1
kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "the program ended during the series"

xdotool key --window "$win" F11
size=$(window_size 960x680)
[ "$size" = "960x680" ] || e2e_fail "F11 back gave a window of $size"
# Escape ends the series; the home screen shows at the window's own size,
# the counters at their own size again.
xdotool key --window "$win" Escape
wait_pixel "windowed home" 20 186 "80,60,80"
wait_pixel "windowed counter" 900 55 "15,42,34"

xdotool key --window "$win" Escape
e2e_wait_exit 10
[ "$e2e_status" = "0" ] || e2e_fail "Escape ended the program with status $e2e_status"
e2e_done
