#!/bin/bash
# Remakes the screenshots of this folder from the headless driver: every script in
# scripts/ runs with $SHOTS standing for this folder and a fresh HOME.
#   docs/screens/make.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
for script in "$here"/scripts/*.txt; do
  work=$(mktemp -d)
  sed "s#\$SHOTS#$here#g; s#\$WORK#$work#g" "$script" > "$work/script.txt"
  # A script may start with "#prefs a|b|c..." for the lines of its preferences file.
  prefs=$(sed -n 's/^#prefs //p' "$script" | head -n1)
  if [ -n "$prefs" ]; then
    echo "$prefs" | tr '|' '\n' > "$work/preferences.txt"
    sed -i "1i prefs $work/preferences.txt" "$work/script.txt"
  fi
  HOME="$work" XDG_CONFIG_HOME="$work/.config" "$build/pimaflo-headless" "$work/script.txt" >/dev/null 2>&1 ||
    echo "make.sh: $(basename "$script") ended with an error" >&2
  rm -rf "$work"
  echo "made the shots of $(basename "$script")"
done
"$here/animation-sheet.sh" "$build" "$here/animation-sheet.png"
echo "made animation-sheet.png"
# The native windows (the report with its header, the editor, the dialogs, the
# learners and progress windows) are real GTK windows: their shots come from their
# end-to-end tests, on the display named by PIMAFLO_TEST_DISPLAY or a private Xvfb.
# Runs one of those tests, which leaves its shots here; says what it made, or what it needs.
shots_from() {
  local test=$1 what=$2 needs=$3
  shift 3
  if bash "$here/../../tests/$test" "$@" >/dev/null 2>&1; then
    echo "made the shots of $what"
  else
    echo "make.sh: the shots of $what need $needs" >&2
  fi
}
shots_from lists/e2e/windows_e2e.sh "the native windows" "Xvfb, xdotool and xclip" "$build/windows-driver" "$here"
shots_from progress/e2e/windows_e2e.sh "the learners and progress windows" "Xvfb, xdotool and ImageMagick" "$build" "$here"
shots_from learner/e2e/program_e2e.sh "the learner plate in the real program" "Xvfb, xdotool and ImageMagick" "$build" "$here"
# Full screen is a real window covering a 1920 x 1080 screen: its end-to-end test
# starts a server of that size and leaves its shots here.
shots_from frame/e2e/fullscreen.sh "full screen" "Xvfb, xdotool and ImageMagick" "$build" "$here"
