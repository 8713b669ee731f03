#!/usr/bin/env bash
# The learners window and "Suivi de lecture" under X, driven by keys with
# xdotool: add, refuse a blank name, another spelling of one and "sans nom", rename, delete after the confirmation
# (cancelled once), choose; the progress window's charts and tables, a series'
# items, export to CSV and PNG. Screenshots go to the folder given second.
#   windows_e2e.sh BUILD_DIR [SHOTS_DIR]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../lib/e2e.sh"
build=$1
driver=$build/record-windows-driver
tool=$build/pimaflo-record
e2e_init
# Shots go to the folder given second (docs/screens/make.sh gives its own), else
# stay with the test's other files.
screens=${2:-$e2e_work}
command -v import >/dev/null || { echo "imagemagick missing"; exit 77; }
rec=$e2e_work/suivi.sqlite
umask 022  # the usual desktop's, under which the exports must still be private

# A fixture: Léa over six weeks, Tom twice.
python3 - "$e2e_work/fixture.csv" <<'PY'
import datetime, random, sys
random.seed(7)
rows = ["\ufefflearner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;shown_ms"]
words = ["chat", "loup", "rat", "chou", "lune", "moulin", "train", "bateau", "fleur", "soleil", "oiseau", "gant"]
hard = {"oiseau", "gant", "train", "soleil"}
day = datetime.datetime(2026, 10, 5, 9, 0)
for s in range(18):
    day += datetime.timedelta(days=random.choice([1, 2, 3]), minutes=random.randint(0, 90))
    source = "animaux.txt" if s % 3 else "logatomes"
    mode = "lecture flash" if s % 2 else "graph. par graph."
    for i in range(1, 13):
        w = random.choice(words)
        ms = max(500, int(2600 - 70 * s + random.gauss(0, 250) + (900 if w in hard else 0)))
        ok = random.random() < (0.35 if w in hard else 0.8) + s * 0.012
        rows.append(f"Léa;l{s};{day:%Y-%m-%dT%H:%M:%S};{mode};1500;2;{source};{i};{w};{ms};{int(ok)};1500")
for s in range(2):
    rows.append(f"Tom;t{s};2026-11-0{s+2}T10:00:00;lecture flash;1500;2;logatomes;1;pato;1200;1;1500")
open(sys.argv[1], "w", newline="").write("\r\n".join(rows) + "\r\n")
PY
"$tool" --record "$rec" import "$e2e_work/fixture.csv" >/dev/null || e2e_fail "fixture import"

learners() { "$tool" --record "$rec" learners | cut -f1 | tail -n +2 | tr '\n' ','; }
press() { xdotool windowfocus --sync "$1" 2>/dev/null; xdotool key --clearmodifiers "$2"; sleep 0.4; }
type_text() { xdotool windowfocus --sync "$1" 2>/dev/null; xdotool type --delay 20 "$2"; sleep 0.2; }
# The one window of the program that is not the main one (a dialog).
other_window() {
  local main=$1 id
  for _ in $(seq 50); do
    for id in $(xdotool search --onlyvisible --pid "$e2e_pid" 2>/dev/null); do
      [ "$id" != "$main" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# --- learners window, opened with Tom as the current learner
e2e_start "$driver" "$rec" learners Tom
win=$(e2e_window '^Élèves$') || { e2e_fail "no learners window"; e2e_done; }
sleep 0.5
type_text "$win" "Ines"
press "$win" alt+n
[ "$(learners)" = "Ines,Léa,Tom," ] || e2e_fail "after 'nouvel élève': $(learners)"
type_text "$win" "   "
press "$win" alt+n
[ "$(learners)" = "Ines,Léa,Tom," ] || e2e_fail "a blank name was added: $(learners)"
# Léa in capitals is Léa; "sans nom" is the series of no learner: both refused.
for name in "LÉA" "Sans Nom"; do
  press "$win" ctrl+a
  type_text "$win" "$name"
  press "$win" alt+n
done
[ "$(learners)" = "Ines,Léa,Tom," ] || e2e_fail "another spelling of Léa, or sans nom, was added: $(learners)"
press "$win" ctrl+a
type_text "$win" "Ines B."
press "$win" alt+r
[ "$(learners)" = "Ines B.,Léa,Tom," ] || e2e_fail "after rename: $(learners)"
import -window "$win" "$screens/eleves.png"
# Closed without "Choisir": the current learner stays.
python3 "$here/../../lib/close_box.py" "$win"
e2e_wait_exit 10
grep -qx "chosen Tom" "$e2e_work/stdout" || e2e_fail "closing chose: $(cat "$e2e_work/stdout")"

# Delete Tom: the confirmation says how many series go; cancel once, then confirm.
e2e_start "$driver" "$rec" learners Tom
win=$(e2e_window '^Élèves$') || e2e_fail "no learners window the second time"
sleep 0.5
press "$win" alt+s
dialog=$(other_window "$win") || e2e_fail "no confirmation"
sleep 0.3
import -window root -crop 560x420+0+0 "$screens/eleves-supprimer.png"
press "$dialog" alt+a
sleep 0.3
[ "$(learners)" = "Ines B.,Léa,Tom," ] || e2e_fail "cancel deleted: $(learners)"
press "$win" alt+s
dialog=$(other_window "$win") || e2e_fail "no confirmation the second time"
press "$dialog" alt+s
sleep 0.5
[ "$(learners)" = "Ines B.,Léa," ] || e2e_fail "after delete: $(learners)"
grep -q "pato" "$rec" "$rec-wal" 2>/dev/null && e2e_fail "Tom's items are still in the file"
press "$win" Escape
e2e_wait_exit 10
grep -qx "chosen none" "$e2e_work/stdout" || e2e_fail "after deleting the current learner: $(cat "$e2e_work/stdout")"

# Choose: Léa's row is selected when she is the current learner.
e2e_start "$driver" "$rec" learners Léa
win=$(e2e_window '^Élèves$') || e2e_fail "no learners window the third time"
sleep 0.5
press "$win" alt+c
e2e_wait_exit 10
[ "$e2e_status" = 0 ] || e2e_fail "learners window did not close: $e2e_status"
grep -qx "chosen Léa" "$e2e_work/stdout" || e2e_fail "chosen: $(cat "$e2e_work/stdout")"

# --- progress window on Léa
e2e_start "$driver" "$rec" progress Léa
win=$(e2e_window '^Suivi de lecture$') || { e2e_fail "no progress window"; e2e_done; }
sleep 1
shot=$e2e_work/suivi.png
import -window "$win" "$shot"
cp "$shot" "$screens/suivi-de-lecture.png"
# The chart's blue line and green line, and red and green cells of the grapheme table.
colours=$(convert "$shot" -depth 8 -format %c histogram:info:- )
count() { grep -E "$1" <<<"$colours" | awk '{ s += $1 } END { print s + 0 }'; }
[ "$(count '\(( )*40,( )*97,( )*184')" -gt 200 ] || e2e_fail "no median-time line in the chart"
[ "$(count '\(( )*46,( )*153,( )*76')" -gt 200 ] || e2e_fail "no share-correct line in the chart"
[ "$(count '\(( )*255,( )*[0-9]+,( )*114')" -gt 1000 ] || e2e_fail "no red-to-yellow grapheme cell"
[ "$(count '\(( )*1[0-9][0-9],( )*242,( )*114')" -gt 1000 ] || e2e_fail "no green grapheme cell"
# A series' items, as the report shows them.
press "$win" alt+v
dialog=$(other_window "$win") || e2e_fail "no items window"
sleep 0.4
xdotool getwindowname "$dialog" | grep -q "^Série du " || e2e_fail "items window title: $(xdotool getwindowname "$dialog")"
import -window "$dialog" "$screens/suivi-serie.png"
press "$dialog" Escape
# Export: CSV, then the charts as PNG, through the save dialog.
for file in lea.csv lea.png; do
  press "$win" alt+e
  dialog=$(other_window "$win") || { e2e_fail "no export dialog"; continue; }
  sleep 0.5
  press "$dialog" ctrl+a
  type_text "$dialog" "$e2e_work/$file"
  press "$dialog" Return
  sleep 0.8
done
"$tool" --record "$rec" export --learner Léa --output "$e2e_work/cli.csv" 2>/dev/null
cmp -s "$e2e_work/lea.csv" "$e2e_work/cli.csv" || e2e_fail "the window's CSV differs from pimaflo-record export"
[ "$(head -c 4 "$e2e_work/lea.png" 2>/dev/null | od -An -c | tr -d ' ')" = "211PNG" ] || e2e_fail "no PNG exported"
# A child's readings and charts are this account's only, under the usual umask.
for file in lea.csv lea.png; do
  [ "$(stat -c %a "$e2e_work/$file" 2>/dev/null)" = 600 ] || e2e_fail "$file is not 600: $(stat -c %a "$e2e_work/$file")"
done
python3 "$here/../../lib/close_box.py" "$win"
e2e_wait_exit 10
[ "$e2e_status" = 0 ] || e2e_fail "progress window did not close: $e2e_status"
"$tool" --record "$rec" check >/dev/null || e2e_fail "check after the windows"
e2e_done
