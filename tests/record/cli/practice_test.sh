#!/usr/bin/env bash
# pimaflo-record practice, for printed practice sheets: the misread items of the
# last series in their order, review pseudo-words that a seed makes again, and
# the usage errors.
#   practice_test.sh BUILD_DIR
set -u
source "$(dirname "$0")/lib.sh" "$1"

# Léa: an older series, then her last one with three items misread; Tom once.
{
  printf '\xEF\xBB\xBFlearner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;shown_ms\r\n'
  printf 'Léa;a;2026-10-01T09:00:00;lecture flash;1500;2;logatomes;1;pato;900;0;\r\n'
  n=0
  for item in chat:0 loup:1 '"le ""rat"""':0 chou:1 lune:0; do
    n=$((n + 1))
    printf 'Léa;b;2026-10-02T09:00:00;lecture flash;1500;3;animaux.txt;%d;%s;1200;%s;\r\n' "$n" "${item%:*}" "${item##*:}"
  done
  printf 'Tom;t;2026-10-03T09:00:00;lecture flash;1500;2;logatomes;1;bidu;800;1;\r\n'
} >"$work/in.csv"
run import "$work/in.csv" >/dev/null || fail "fixture import"

out=$(run practice --learner Léa --errors) || fail "practice --errors exited $?"
[ "$out" = $'chat\nle "rat"\nlune' ] || fail "errors of the last series: '$out'"
out=$(run practice --learner Tom --errors 2>"$work/none.err") || fail "practice --errors with none exited $?"
[ -z "$out" ] || fail "Tom read everything well, yet: '$out'"
[ "$(cat "$work/none.err")" = "aucune erreur dans la dernière série" ] || fail "no word for no error: $(cat "$work/none.err")"

# Review words: as many as asked, the same for the same seed, the syllable count
# of the last series (3) unless --syllables says otherwise.
run practice --learner Léa --count 12 --seed 5 >"$work/a.txt" || fail "practice --count exited $?"
run practice --learner Léa --count 12 --seed 5 >"$work/b.txt" || fail "practice --count again exited $?"
[ "$(wc -l <"$work/a.txt")" -eq 12 ] || fail "not 12 words: $(cat "$work/a.txt")"
cmp -s "$work/a.txt" "$work/b.txt" || fail "the same seed gave other words"
run practice --learner Léa --count 12 --seed 6 | cmp -s - "$work/a.txt" && fail "another seed gave the same words"
# The record holds no grid (a CSV keeps none): the grid's graphemes of her last
# series' readings instead, ch l n p r t and a e o ou u.
grep -qvE '^((ch|l|n|p|r|t)(a|e|é|è|o|ou|u)){3}$' "$work/a.txt" && fail "not three syllables of her graphemes: $(cat "$work/a.txt")"
run practice --learner Léa --count 12 --seed 5 --syllables 1 | grep -qvE '^(ch|l|n|p|r|t)(a|e|o|ou|u)$' &&
  fail "--syllables 1 not followed"

# Usage: a learner and exactly one of --errors and --count.
for args in "practice --errors" "practice --learner Léa" "practice --learner Léa --errors --count 3" \
  "practice --learner Léa --count 0" "practice --learner Léa --count 3 --syllables 9" \
  "practice --learner Léa --count 3 --seed x"; do
  # shellcheck disable=SC2086
  run $args >/dev/null 2>&1
  [ $? -eq 2 ] || fail "'$args' was not refused as a usage error"
done
run practice --learner Personne --errors >/dev/null 2>&1
[ $? -eq 1 ] || fail "an unknown learner did not fail"

[ "$failures" -eq 0 ] || exit 1
echo "pimaflo-record practice checked"
