#!/bin/sh
# Cuts every line of a word list with pimaflo-text and checks that the pieces
# of each line, put together, give the line back.
# Usage: check-pieces.sh PIMAFLO_TEXT MODE WORD_LIST
set -u
tool=$1 mode=$2 list=$3
if [ ! -r "$list" ]; then
  echo "cannot read $list (Debian package wfrench)" >&2
  exit 1
fi
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
if ! "$tool" cut "$mode" "$list" >"$out" 2>"$err"; then
  echo "pimaflo-text cut $mode failed:" >&2
  cat "$err" >&2
  exit 1
fi
if [ -s "$err" ]; then
  echo "unexpected messages:" >&2
  cat "$err" >&2
  exit 1
fi
want=$(wc -l <"$list") got=$(wc -l <"$out")
if [ "$want" != "$got" ]; then
  echo "$got output lines for $want input lines" >&2
  exit 1
fi
tab=$(printf '\t')
if grep -n -m 5 -e "$tab$tab" -e "^$tab" -e "$tab\$" "$out" >&2; then
  echo "empty pieces in the lines above" >&2
  exit 1
fi
if ! tr -d '\t' <"$out" | cmp -s - "$list"; then
  echo "pieces that do not give the line back:" >&2
  tr -d '\t' <"$out" | diff "$list" - | head -20 >&2
  exit 1
fi
echo "$want lines cut into $mode and joined back"
