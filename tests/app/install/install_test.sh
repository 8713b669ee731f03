#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the installed
# program finds its assets (its home screen is the same picture as the build
# tree's), that pimaflo-text runs, and that the desktop entry, icon and manual
# pages are where desktops look for them and are well formed.
#   install_test.sh BUILD_DIR BINDIR DATADIR MANDIR APP_ID
set -u
build=$1 bindir=$2 datadir=$3 mandir=$4 app_id=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

for exe in pimaflo pimaflo-headless pimaflo-text pimaflo-preferences pimaflo-record; do
  [ -x "$prefix/$bindir/$exe" ] || fail "no executable $bindir/$exe"
done
for dir in images animations sons; do
  [ -d "$prefix/$datadir/pimaflo/$dir" ] || fail "no asset folder $datadir/pimaflo/$dir"
done
# Nothing of the assets may stay beside the installed executables, or the
# run below would not prove that ../share/pimaflo is found.
[ -e "$prefix/$bindir/images" ] && fail "assets installed beside the executables"

# The same short script in the build tree and in the installed tree: the
# error cards counted and the home screen drawn must be the same.
run_headless() {  # EXE SHOT
  local home=$work/home-$(basename "$(dirname "$(dirname "$1")")")
  mkdir -p "$home"
  printf 'wait 600\nshot %s\nprint errorImageCount\nquit\n' "$2" >"$work/script.txt"
  env -u DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" "$1" "$work/script.txt"
}
installed=$(run_headless "$prefix/$bindir/pimaflo-headless" "$work/installed.png" 2>"$work/installed.err")
built=$(run_headless "$build/pimaflo-headless" "$work/built.png" 2>/dev/null)
[ "$installed" = "$built" ] || fail "installed run printed '$installed', build tree '$built'"
case "$installed" in
  "errorImageCount 0" | "") fail "the installed program found no error cards: '$installed'" ;;
esac
if [ -f "$work/installed.png" ] && [ -f "$work/built.png" ]; then
  differing=$(compare -metric AE "$work/installed.png" "$work/built.png" null: 2>&1)
  [ "$differing" = "0" ] || fail "installed home screen differs from the build tree's in $differing pixels"
  colours=$(convert "$work/installed.png" -format '%k' info:)
  [ "$colours" -gt 200 ] || fail "installed home screen has only $colours colours"
else
  fail "no home screen shot"; cat "$work/installed.err"
fi

cut=$(echo "le chat dort" | "$prefix/$bindir/pimaflo-text" cut syllables)
[ "$cut" = $'le \tchat \tdort' ] || fail "installed pimaflo-text cut gave '$cut'"

entry=$prefix/$datadir/applications/$app_id.desktop
if [ -f "$entry" ]; then
  desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
  grep -qx 'Icon=pimaflo' "$entry" || fail "the entry names another icon"
  grep -qx 'Exec=pimaflo' "$entry" || fail "the entry starts another program"
else
  fail "no desktop entry"
fi
icon=$prefix/$datadir/icons/hicolor/scalable/apps/pimaflo.svg
rsvg-convert -w 48 -h 48 "$icon" -o "$work/icon.png" 2>/dev/null || fail "icon $icon does not draw"
# Every installed program has its manual page, compressed, and every page is
# well formed.
for exe in "$prefix/$bindir"/*; do
  [ -f "$prefix/$mandir/man1/$(basename "$exe").1.gz" ] || fail "no manual page for $(basename "$exe")"
done
for man in "$prefix/$mandir"/man1/*; do
  case "$man" in *.1.gz) ;; *) fail "manual page $(basename "$man") not compressed"; continue ;; esac
  warnings=$(zcat "$man" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "manual page warnings in $(basename "$man"): $warnings"
done

[ "$failures" -eq 0 ] || exit 1
echo "install tree checked"
