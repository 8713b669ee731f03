#!/usr/bin/env bash
# Who can read the record, under the umask most desktops use (022): what
# pimaflo-record makes in the usual place, its exports and its charts are this
# account's only; an older folder and record open to every account are tightened
# by the program at its next start, which says so once, and nothing else changes.
#   private_test.sh BUILD_DIR
set -u
source "$(dirname "$0")/lib.sh" "$1"
umask 022
headless=$1/pimaflo-headless
home=$work/home
documents=$home/Documents
folder=$documents/Pimaflo
rec=$folder/suivi.sqlite
expect_mode() { [ "$(stat -c %a "$1")" = "$2" ] || fail "$1 is $(stat -c %a "$1"), not $2"; }
at_home() { HOME=$home XDG_CONFIG_HOME=$home/.config "$@"; }

printf '\xEF\xBB\xBFlearner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;shown_ms\r\n' >"$work/lea.csv"
printf 'Léa;s1;2026-10-05T09:00:00;lecture flash;1500;2;logatomes;1;pato;900;1;\r\n' >>"$work/lea.csv"
at_home "$tool" import "$work/lea.csv" >/dev/null || fail "import into the usual place"
expect_mode "$documents" 755  # made as a desktop makes it
expect_mode "$folder" 700
expect_mode "$rec" 600
at_home "$tool" export --learner Léa --output "$work/lea-export.csv" 2>/dev/null || fail "export"
at_home "$tool" chart --learner Léa --output "$work/lea.png" || fail "chart"
for file in lea-export.csv lea.png; do expect_mode "$work/$file" 600; done

# As an older version left them: the folder, the record and a file set aside
# open to all; the preferences and a word list are not about a child.
printf 'l\n960\nh\n680\nc\n4\nd\nnon\nf\n0\ne\n\n' >"$folder/preferences.txt"
mkdir "$folder/listes" && printf 'chat\n' >"$folder/listes/animaux.txt"
cp "$rec" "$folder/suivi-illisible-2026-10-01-090000.sqlite"
chmod 755 "$folder"
chmod 644 "$rec" "$folder/suivi-illisible-2026-10-01-090000.sqlite" "$folder/preferences.txt" "$folder/listes/animaux.txt"
line='Le dossier Documents/Pimaflo et le suivi ne sont plus lisibles que par ce compte.'
for start in 1 2; do
  printf 'prefs %s\nwait 400\nprint recordMessage\nquit\n' "$folder/preferences.txt" >"$work/script.pfs"
  at_home "$headless" "$work/script.pfs" >"$work/start$start.out" 2>"$work/start$start.err" ||
    fail "the driver stopped: $(tail -3 "$work/start$start.err")"
  if [ $start = 1 ]; then
    grep -qxF "recordMessage $line" "$work/start1.out" || fail "no line at the first start: $(cat "$work/start1.out")"
  else
    grep -qF "plus lisibles" "$work/start2.out" && fail "the line came again: $(cat "$work/start2.out")"
  fi
done
expect_mode "$folder" 700
expect_mode "$rec" 600
expect_mode "$folder/suivi-illisible-2026-10-01-090000.sqlite" 600
expect_mode "$documents" 755
expect_mode "$folder/preferences.txt" 644
expect_mode "$folder/listes" 755
expect_mode "$folder/listes/animaux.txt" 644
[ "$(at_home "$tool" learners | tail -n +2 | cut -f1)" = "Léa" ] || fail "the record after tightening: $(at_home "$tool" learners)"

[ $failures -eq 0 ] || exit 1
echo "private files: ok"
