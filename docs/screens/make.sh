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
  # A script may start with "#prefs a|b|c..." for its twelve preference lines.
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
# The native windows (the report with its header, the editor, the dialogs) are real
# GTK windows: their shots come from their end-to-end test, on the display named
# by PIMAFLO_TEST_DISPLAY or a private Xvfb.
if bash "$here/../../tests/e2e/windows/windows_e2e.sh" "$build/windows-driver" "$here" >/dev/null 2>&1; then
  echo "made the shots of the native windows"
else
  echo "make.sh: the native windows' shots need Xvfb, xdotool and xclip" >&2
fi
if bash "$here/../../tests/e2e/record/windows_e2e.sh" "$build" "$here" >/dev/null 2>&1; then
  echo "made the shots of the learners and progress windows"
else
  echo "make.sh: the learners and progress windows' shots need Xvfb, xdotool and ImageMagick" >&2
fi
if bash "$here/../../tests/e2e/record/program_e2e.sh" "$build" "$here" >/dev/null 2>&1; then
  echo "made the shots of the learner plate in the real program"
else
  echo "make.sh: the learner plate's shots need Xvfb, xdotool and ImageMagick" >&2
fi
# Full screen is a real window covering a 1920 x 1080 screen: its end-to-end test
# starts a server of that size and leaves its shots here.
if bash "$here/../../tests/e2e/fullscreen.sh" "$build" "$here" >/dev/null 2>&1; then
  echo "made the full-screen shots"
else
  echo "make.sh: the full-screen shots need Xvfb, xdotool and ImageMagick" >&2
fi
