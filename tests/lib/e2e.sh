# Shared helpers of the end-to-end tests: an X display, the real program, its windows.
# Source it; call e2e_init first. The build folder is $1 of the test script.

e2e_work=
e2e_xvfb=
e2e_pid=
e2e_failures=0

e2e_fail() { echo "FAIL: $*"; e2e_failures=$((e2e_failures + 1)); }

e2e_cleanup() {
  [ -n "$e2e_pid" ] && kill "$e2e_pid" 2>/dev/null
  if [ -n "$e2e_xvfb" ] && kill "$e2e_xvfb" 2>/dev/null; then
    # The next test's server must not meet this one still shutting down.
    for _ in $(seq 50); do kill -0 "$e2e_xvfb" 2>/dev/null || break; sleep 0.1; done
  fi
  [ -n "$e2e_work" ] && rm -rf "$e2e_work"
}

# The display scripts/test started, or a private Xvfb; a fresh HOME.
e2e_init() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
  e2e_work=$(mktemp -d)
  trap e2e_cleanup EXIT
  # A test that needs a screen of its own size (E2E_SCREEN=WxH) gets a private server.
  if [ -n "${PIMAFLO_TEST_DISPLAY:-}" ] && [ -z "${E2E_SCREEN:-}" ]; then
    export DISPLAY="$PIMAFLO_TEST_DISPLAY"
  else
    # -noreset, as in scripts/test: no refused client while the server resets.
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$e2e_work/display" 2>/dev/null &
    e2e_xvfb=$!
    for _ in $(seq 100); do [ -s "$e2e_work/display" ] && break; sleep 0.1; done
    [ -s "$e2e_work/display" ] || { echo "Xvfb did not start"; exit 1; }
    export DISPLAY=":$(head -n1 "$e2e_work/display")"
    # Go on once the server lets a client in.
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  fi
  export HOME="$e2e_work/home" XDG_CONFIG_HOME="$e2e_work/home/.config"
  mkdir -p "$HOME"
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
  # GTK keeps its caches until exit; those are not our leaks.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Starts a program in the background; its pid is in e2e_pid.
e2e_start() {
  "$@" >"$e2e_work/stdout" 2>"$e2e_work/stderr" &
  e2e_pid=$!
}

# Prints the id of a visible window of the program whose title matches the
# extended regular expression $1 (searching by name does not find SDL windows,
# so the program's windows are listed by pid and told apart by title).
e2e_window() {
  local id
  for _ in $(seq 150); do
    for id in $(xdotool search --onlyvisible --pid "$e2e_pid" 2>/dev/null); do
      xdotool getwindowname "$id" 2>/dev/null | grep -Eq "$1" && { echo "$id"; return 0; }
    done
    kill -0 "$e2e_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits until no visible window of the program has a title matching $1: a native
# window closes after its event is handled, and clicks sent before that pile up on
# the graphics window as one.
e2e_window_gone() {
  local id
  for _ in $(seq 100); do
    id=$(for w in $(xdotool search --onlyvisible --pid "$e2e_pid" 2>/dev/null); do
      xdotool getwindowname "$w" 2>/dev/null | grep -Eq "$1" && echo "$w"; done)
    [ -z "$id" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to $1 seconds for the program to end; sets e2e_status to its exit
# status, or to "running". (Not in a subshell: only this shell can wait for it.)
e2e_status=
e2e_wait_exit() {
  for _ in $(seq $(( $1 * 10 ))); do kill -0 "$e2e_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$e2e_pid" 2>/dev/null; then e2e_status=running; return; fi
  wait "$e2e_pid"
  e2e_status=$?
  e2e_pid=
}

# The (r,g,b) of a pixel of a PNG.
e2e_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n1 | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

e2e_done() {
  [ "$e2e_failures" -eq 0 ] && { echo "all checks passed"; exit 0; }
  echo "$e2e_failures check(s) failed"
  echo "--- program output"; cat "$e2e_work/stdout" "$e2e_work/stderr" 2>/dev/null | tail -n 40
  exit 1
}
