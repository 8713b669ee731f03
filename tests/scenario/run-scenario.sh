#!/bin/bash
# Runs one headless scenario and compares what it prints with the expected lines.
#   run-scenario.sh HEADLESS SCRIPT EXPECTED [CHECK...]
# The program runs in a fresh temporary folder that is also its HOME (so no
# preferences file of the user is read). In SCRIPT, @DIR@ stands for the
# script's own folder (for `prefs @DIR@/file.txt`); shots land in the temporary
# folder. CHECK, when given, is a command run afterwards in that folder (pixel
# probes on the shots); the scenario fails when it fails.
set -u
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
headless=$(absolute "$1") script=$(absolute "$2") expected=$(absolute "$3")
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir=$(cd "$(dirname "$script")" && pwd)
sed "s|@DIR@|$dir|g" "$script" > "$work/scenario.script"
(cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/.config" "$headless" scenario.script \
  > "$work/out.txt" 2> "$work/err.txt")
status=$?
if [ $status -ne 0 ]; then
  echo "pimaflo-headless ended with status $status; its diagnostics:" >&2
  tail -20 "$work/err.txt" >&2
  exit 1
fi
if ! diff -u "$expected" "$work/out.txt"; then
  echo "scenario $(basename "$script"): output differs from $(basename "$expected")" >&2
  exit 1
fi
if [ $# -gt 0 ]; then
  (cd "$work" && "$@") || { echo "scenario $(basename "$script"): check '$*' failed" >&2; exit 1; }
fi
exit 0
