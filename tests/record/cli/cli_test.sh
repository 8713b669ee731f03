#!/usr/bin/env bash
# pimaflo-record from the command line: import twice, refused rows and the exit
# status, export round trip, charts, check on a sound and a damaged file,
# delete-learner, the default place of the record.
#   cli_test.sh BUILD_DIR
set -u
source "$(dirname "$0")/lib.sh" "$1"

bom=$'\xEF\xBB\xBF'
# An export older than the reading aids' columns: it still imports.
header='learner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;shown_ms'
{
  printf '%s%s\r\n' "$bom" "$header"
  for s in 1 2 3; do
    for i in 1 2 3 4; do
      printf '"Léa ""L""; CP";s%d;2026-10-0%dT09:30:00;lecture flash;1500;2;logatomes;%d;chat;%d;%d;1500\r\n' \
        "$s" "$s" "$i" $((1000 + 100 * i - 200 * s)) $((i % 2))
    done
  done
  printf 'Tom B;t1;2026-10-02T10:00:00;graph. par graph.;0;0;animaux.txt;1;"le ""loup""";2000;1;\r\n'
} >"$work/in.csv"

out=$(run import "$work/in.csv") || fail "import exited $?"
[ "$out" = "13 lignes lues, 4 séries et 13 items ajoutés, 0 ligne refusée" ] || fail "import said '$out'"
out=$(run import "$work/in.csv") || fail "second import exited $?"
[ "$out" = "13 lignes lues, 0 série et 0 item ajouté, 0 ligne refusée" ] || fail "second import said '$out'"

# Bad rows: refused with their line number, the rest kept, status 3.
{
  printf '%s%s\r\n' "$bom" "$header"
  printf 'Zoé;z1;2026-10-05T09:00:00;lecture flash;1500;2;logatomes;1;pato;900;1;\r\n'
  printf 'Zoé;z1;2026-10-05T09:00:00;lecture flash;1500;2\r\n'
  printf 'Zoé;z1;2026-10-05T09:00:00;lecture flash;1500;2;logatomes;2;pato;lent;1;\r\n'
  printf 'Zoé;z1;2026-10-05T09:00:00;mode inconnu;1500;2;logatomes;3;pato;900;1;\r\n'
  printf 'Zoé;z1;2026-10-05T09:00:00;lecture flash;1500;2;logatomes;4;pato;900;0;\r\n'
} >"$work/bad.csv"
run import "$work/bad.csv" >"$work/bad.out" 2>"$work/bad.err"
status=$?
[ $status -eq 3 ] || fail "import with bad rows exited $status, not 3"
for line in 3 4 5; do grep -q "ligne $line :" "$work/bad.err" || fail "no refusal for line $line"; done
[ "$(grep -c 'ligne' "$work/bad.err")" -eq 3 ] || fail "refusals: $(cat "$work/bad.err")"
grep -q "2 items ajoutés" "$work/bad.out" || fail "good rows not kept: $(cat "$work/bad.out")"

learners=$(run learners)
grep -q $'^Léa "L"; CP\t3\t2026-10-03T09:30:00$' <<<"$learners" || fail "learners: $learners"
[ "$(run series --learner 'Léa "L"; CP' | wc -l)" -eq 4 ] || fail "series of Léa"
[ "$(run series --mode 'graph. par graph.' | wc -l)" -eq 2 ] || fail "series filtered by mode"

# Names: one learner for "Zoé" typed composed, decomposed or in capitals; a
# name with a control character refused with its line; the French answer to a
# name that is not there, with the close ones.
{
  printf '%s%s\r\n' "$bom" "$header"
  n=0
  for name in $'Zo\xC3\xA9' $'Zoe\xCC\x81' $'ZO\xC3\x89' $'"Zo\x1B[2J\r\nB"'; do
    n=$((n + 1))
    printf '%s;n%d;2026-10-06T09:00:00;lecture flash;1500;2;logatomes;1;pato;900;1;\r\n' "$name" $n
  done
} >"$work/names.csv"
run import "$work/names.csv" >"$work/names.out" 2>"$work/names.err"
[ $? -eq 3 ] || fail "the import of a control character in a name did not exit 3"
grep -q "3 séries et 3 items ajoutés, 1 ligne refusée" "$work/names.out" || fail "names import: $(cat "$work/names.out")"
grep -q "ligne 5 : le nom contient un caractère de contrôle" "$work/names.err" || fail "refusal: $(cat "$work/names.err")"
grep -q $'^Zoé\t4\t' <<<"$(run learners)" || fail "the spellings of Zoé are not one learner: $(run learners)"
[ "$(run series --learner $'ZOE\xCC\x81' | wc -l)" -eq 5 ] || fail "series of ZOÉ typed decomposed"
run series --learner zoe >/dev/null 2>"$work/zoe.err" && fail "zoe matched Zoé"
[ "$(cat "$work/zoe.err")" = "pimaflo-record : aucun élève ne s'appelle « zoe » ; nom proche : « Zoé »" ] ||
  fail "the answer to zoe: $(cat "$work/zoe.err")"

# A name an older version let in, with a terminal's escape and a bidi override:
# listed escaped, never as raw control bytes; check names it and --repair renames it.
cp "$rec" "$work/hostile.sqlite"
sqlite3 "$work/hostile.sqlite" "UPDATE learners SET name = 'Tom' || char(27) || ']0;pwn' || char(7) || char(8238) || 'B',
  folded = 'tom-old' WHERE name = 'Tom B'" || fail "hostile name not written"
for command in learners series; do
  out=$("$tool" --record "$work/hostile.sqlite" $command) || fail "$command of a hostile name exited $?"
  grep -q $'[\x01-\x08\x0B-\x1F\x7F]' <<<"$out" && fail "$command printed a control character"
  grep -qF 'Tom\u{001B}]0;pwn\u{0007}\u{202E}B' <<<"$out" || fail "$command did not escape the name: $out"
done
"$tool" --record "$work/hostile.sqlite" check >"$work/hostile.check" && fail "check passed a hostile name"
grep -qF 'le nom contient un caractère de contrôle (retour à la ligne, tabulation, échappement…) ; --repair le renomme « Tom ]0;pwn  B »' \
  "$work/hostile.check" || fail "check of a hostile name: $(cat "$work/hostile.check")"
"$tool" --record "$work/hostile.sqlite" check --repair >"$work/hostile.repair" || fail "check --repair: $(cat "$work/hostile.repair")"
grep -q '^après réparation : aucun problème$' "$work/hostile.repair" || fail "check --repair said: $(cat "$work/hostile.repair")"
"$tool" --record "$work/hostile.sqlite" check >/dev/null || fail "check after --repair"

# Export, import into a new record, export again: the same bytes.
run export --output "$work/all.csv" 2>/dev/null || fail "export exited $?"
head -c 3 "$work/all.csv" | cmp -s - <(printf '%s' "$bom") || fail "no byte-order mark"
[ "$(sed -n 1p "$work/all.csv")" = "$bom$header;letter_spacing;syllable_colours;item_font;error_type;series_note"$'\r' ] || fail "header line: $(sed -n 1p "$work/all.csv" | od -c | head -2)"
"$tool" --record "$work/copy.sqlite" import "$work/all.csv" >/dev/null || fail "import of the export"
"$tool" --record "$work/copy.sqlite" export >"$work/again.csv" || fail "export to standard output"
cmp -s "$work/all.csv" "$work/again.csv" || fail "export, import, export changed the CSV"
# Another machine's record merges, and twice adds nothing.
"$tool" --record "$work/merged.sqlite" import "$rec" >/dev/null || fail "import of a record"
out=$("$tool" --record "$work/merged.sqlite" import "$rec") || fail "second import of a record"
[[ "$out" == *"0 série et 0 item ajouté"* ]] || fail "second import of a record: $out"

# Charts.
run chart --learner 'Léa "L"; CP' --output "$work/lea.png" || fail "chart png"
[ "$(head -c 8 "$work/lea.png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "not a PNG"
run chart --learner 'Léa "L"; CP' --output "$work/lea.svg" || fail "chart svg"
grep -q '<svg' "$work/lea.svg" || fail "not an SVG"
run chart --learner 'Léa "L"; CP' --output "$work/lea.jpg" 2>/dev/null
[ $? -eq 2 ] || fail "a .jpg chart was not refused"
run chart --learner 'Personne' --output "$work/p.png" 2>/dev/null && fail "chart of an unknown learner"

# check: sound, then with the header of the items table's first page overwritten.
out=$(run check) || fail "check of a sound record: $out"
cp "$rec" "$work/damaged.sqlite"
page=$(sqlite3 "$work/damaged.sqlite" "SELECT rootpage FROM sqlite_schema WHERE name = 'items'")
size=$(sqlite3 "$work/damaged.sqlite" "PRAGMA page_size")
printf 'ZZZZZZZZZZZZZZZZZZZZZZZZ' |
  dd of="$work/damaged.sqlite" bs=1 seek=$(( (page - 1) * size )) conv=notrunc 2>/dev/null
"$tool" --record "$work/damaged.sqlite" check >"$work/check.out" 2>&1 && fail "check passed a damaged file"
cmp -s "$rec" "$work/damaged.sqlite" && fail "the damage was not made"

# delete-learner: gone from the list and from the file's bytes.
out=$(run delete-learner 'Léa "L"; CP') || fail "delete-learner exited $?"
[ "$out" = 'élève « Léa "L"; CP » supprimé avec 3 séries' ] || fail "delete-learner said '$out'"
run learners | grep -q 'Léa' && fail "Léa still listed"
grep -q 'Léa' "$rec" "$rec-wal" 2>/dev/null && fail "Léa's name is still in the file"
# Another spelling names the same learner, every series of hers goes.
out=$(run delete-learner 'ZOÉ') || fail "delete-learner ZOÉ exited $?"
[ "$out" = 'élève « Zoé » supprimé avec 4 séries' ] || fail "delete-learner ZOÉ said '$out'"
run learners | grep -qi 'zo' && fail "a spelling of Zoé is still listed: $(run learners)"
run check >/dev/null || fail "check after delete"

# The default record is Documents/Pimaflo/suivi.sqlite under HOME.
home=$work/home
mkdir -p "$home"
HOME=$home XDG_CONFIG_HOME=$home/.config "$tool" import "$work/in.csv" >/dev/null || fail "import into the default record"
[ -f "$home/Documents/Pimaflo/suivi.sqlite" ] || fail "no record at Documents/Pimaflo/suivi.sqlite"
# The program's own lookup of that folder: a pipe in place of user-dirs.dirs, which
# GLib would read whole and blocking, is left alone and the tool still answers.
mkdir -p "$home/.config" && mkfifo "$home/.config/user-dirs.dirs"
timeout 30 env HOME=$home XDG_CONFIG_HOME=$home/.config "$tool" learners >"$work/fifo.out" 2>&1 ||
  fail "with a pipe as user-dirs.dirs: $? $(cat "$work/fifo.out")"

# Usage errors and a missing record: the status, and a French line that says what to do.
while IFS='|' read -r expected said args; do
  eval "run $args" >/dev/null 2>"$work/usage.err"
  status=$?
  [ $status -eq "$expected" ] || fail "$args exited $status, not $expected"
  grep -qF "$said" "$work/usage.err" || fail "$args said: $(cat "$work/usage.err")"
done <<'CASES'
2|pimaflo-record : commande « frobnicate » inconnue (voir pimaflo-record --help)|frobnicate
2|pimaflo-record : commande manquante|
2|pimaflo-record : option « --frob » inconnue ou sans sa valeur|learners --frob
2|pimaflo-record : import prend un argument|import
2|pimaflo-record : mode « turbo » inconnu ; les modes : « défilé de mots », « lecture flash », |series --mode turbo
2|pimaflo-record : --count demande un nombre entier de 1 à 10000, pas « 0 »|practice --learner Tom --count 0
1|pimaflo-record : aucun suivi lisible à |--record "$work/none.sqlite" learners
CASES
"$tool" --help | grep -q '^Utilisation : pimaflo-record \[--record FICHIER\] COMMANDE' || fail "--help: $("$tool" --help | head -3)"
[ -e "$work/none.sqlite" ] && fail "reading a missing record made a file"

[ "$failures" -eq 0 ] || exit 1
echo "pimaflo-record checked"
