#!/bin/bash
# The generate and count subcommands: outputs, seeding, and the status 2 errors.
# Usage: commandline_test.sh PROGRAM (a pimaflo-text that knows generate and count)
set -u
tool=$1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_output EXPECTED ARGS...: status 0 and exactly EXPECTED on stdout.
expect_output() {
  local expected=$1; shift
  local got
  got=$("$tool" "$@" 2>"$work/err"); local status=$?
  [ "$status" -eq 0 ] || fail "$* ended with status $status: $(cat "$work/err")"
  [ "$got" = "$expected" ] || fail "$* printed '$got', expected '$expected'"
}

# expect_error ARGS...: status 2, nothing on stdout, one line on stderr.
expect_error() {
  "$tool" "$@" >"$work/out" 2>"$work/err"; local status=$?
  [ "$status" -eq 2 ] || fail "$* ended with status $status, expected 2"
  [ -s "$work/out" ] && fail "$* printed on stdout: $(cat "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$* wrote $(wc -l <"$work/err") error lines"
}

expect_output 16 count --consonants b,d --vowels a,i --syllables 2
expect_output 32 count --consonants b,d --vowels a,i --syllables 2 --cplx-r
expect_output 64 count --consonants=b,d --vowels=a,i --syllables=2 --cplx-r --cplx-l
expect_output -2 count --consonants gu,k --vowels a --syllables 2 --inverted
expect_output 500 count --consonants b,d,f --vowels a,i,o --syllables 3
expect_output 0 count
expect_output 2 count --consonants ge,j --vowels "$(printf 'e\xcc\x81')" --syllables 1

expect_output ce generate --consonants ç --vowels e --syllables 1 --count 1
expect_output "$(printf 'qua\nqua')" generate --consonants qu --vowels u --syllables 1 --count 2
expect_output tatta generate --consonants t --vowels a --doubled --count 1

"$tool" generate --consonants b,d,ch,ill --vowels a,ou,é --syllables 3 --cplx-l --seed 42 >"$work/a"
"$tool" generate --consonants b,d,ch,ill --vowels a,ou,é --syllables 3 --cplx-l --seed 42 >"$work/b"
"$tool" generate --consonants b,d,ch,ill --vowels a,ou,é --syllables 3 --cplx-l --seed 43 >"$work/c"
cmp -s "$work/a" "$work/b" || fail "the same seed gave two lists"
cmp -s "$work/a" "$work/c" && fail "two seeds gave the same list"
[ "$(wc -l <"$work/a")" -eq 20 ] || fail "default count is not 20 lines"
[ "$(sort -u "$work/a" | wc -l)" -eq 20 ] || fail "a repeat among 20 words of a large selection"

# 16 possible words: the first 16 differ, then the record starts afresh.
"$tool" generate --consonants b,d --vowels a,i --count 20 --seed 7 >"$work/d"
[ "$(head -16 "$work/d" | sort -u | wc -l)" -eq 16 ] || fail "the first 16 words repeat"
[ "$(tail -4 "$work/d" | sort -u | wc -l)" -eq 4 ] || fail "the words after the reset repeat"

expect_error generate --consonants b,xx --vowels a
expect_error count --vowels zz
expect_error count --consonants a
expect_error generate --consonants b --vowels a --frobnicate
expect_error generate --consonants b --vowels a --syllables 9
expect_error generate --consonants b --vowels a --count 0
expect_error generate --consonants b --vowels a --seed -1
expect_error generate --consonants b --vowels a --count
expect_error generate --consonants b
expect_error count --consonants "$(printf 'b\xff')"

"$tool" generate --help | grep -q -- --seed || fail "generate --help does not name --seed"

[ "$failures" -eq 0 ] && echo "all command-line checks passed"
exit $((failures > 0))
