# A private X server for a benchmark. Source it, then: start_xvfb WORK_DIR SCREEN
# (SCREEN as 1280x1024). Sets $xvfb to its pid (the caller kills it) and exports
# DISPLAY and the environment the program runs in under X.
# -noreset: a server that resets when its last client leaves refuses some of the
# clients that come at that moment, and a benchmark starts the program many times.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp -noreset 3>"$1/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$1/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
}
