#!/usr/bin/env bash
# pimaflo-record import holds one row at a time: a device, a pipe or a folder is
# refused at once, and a CSV of 1,000,000 rows (112 MB) imports whole under a
# memory limit of a fraction of its size.
#   import_limits_test.sh BUILD_DIR
set -u
source "$(dirname "$0")/lib.sh" "$1"

# The limit: `ulimit -v` on an ordinary build. A sanitizer build reserves
# terabytes of address space at start, so there AddressSanitizer's own limit on
# resident memory holds it (with a small quarantine of freed blocks, which it
# would otherwise keep up to 256 MB of).
limit_mb=200
limited() {
  if ldd "$tool" | grep -q libasan; then
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=$limit_mb:quarantine_size_mb=16" "$@"
  else
    (ulimit -v $((limit_mb * 1024)) && exec "$@")
  fi
}

# /dev/zero never ends; a pipe with no writer never starts.
mkfifo "$work/tube"
for input in /dev/zero "$work/tube" "$work"; do
  out=$(limited timeout 60 "$tool" --record "$rec" import "$input" 2>&1)
  status=$?
  [ $status -eq 1 ] || fail "import $input exited $status: $out"
  [[ "$out" == *"$input n'est pas un fichier ordinaire"* ]] || fail "import $input said: $out"
done

# 50 learners, 50,000 series of 20 items.
awk 'BEGIN {
  printf "\xEF\xBB\xBFlearner;series;started;mode;exposure_ms;syllables;source;item;text;reading_ms;correct;"
  printf "shown_ms;letter_spacing;syllable_colours;item_font\r\n"
  for (s = 0; s < 50000; s++)
    for (i = 1; i <= 20; i++)
      printf "Élève %d;serie-%06d;2026-%02d-%02dT09:30:00+01:00;lecture flash;1500;2;logatomes;%d;chat;%d;%d;1500;0;0;andika\r\n",
        s % 50, s, 1 + s % 11, 1 + s % 28, i, 400 + (s * 7 + i * 13) % 4000, (s + i) % 4 != 0
}' >"$work/big.csv"
[ "$(stat -c %s "$work/big.csv")" -gt $((limit_mb / 2 * 1024 * 1024)) ] || fail "the file is not large beside the limit"
out=$(limited "$tool" --record "$rec" import "$work/big.csv" 2>"$work/big.err")
status=$?
[ $status -eq 0 ] || fail "import of 1,000,000 rows exited $status: $(tail -n 3 "$work/big.err")"
[ "$out" = "1000000 lignes lues, 50000 séries et 1000000 items ajoutés, 0 ligne refusée" ] ||
  fail "import of 1,000,000 rows said '$out'"
[ "$(run learners | grep -c '^Élève')" -eq 50 ] || fail "learners after the import"
[ "$(run series --learner 'Élève 7' | wc -l)" -eq 1001 ] || fail "series of one learner after the import"

[ "$failures" -eq 0 ] || exit 1
echo "import limits checked"
