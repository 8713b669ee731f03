#!/usr/bin/env bash
# libpq is opened only when a school server is used. Where it cannot be opened (here a
# stand-in libpq.so.5 without its functions comes first on the library path), a
# configured server is refused with the reason, and the local record still works.
#   nolibpq_test.sh BUILD_DIR
set -u
build=$1
machine=$build/server-machine
tool=$build/pimaflo-record
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/lib" "$work/home/Documents/Pimaflo"
echo 'int not_libpq;' | cc -shared -o "$work/lib/libpq.so.5" -x c - || { echo "FAIL: cannot build the stand-in"; exit 1; }
run() { HOME=$work/home LD_LIBRARY_PATH=$work/lib PIMAFLO_RECORD_SERVER=postgresql://localhost:1/pimaflo "$tool" "$@"; }

out=$(run sync 2>&1); status=$?
[ "$status" = 1 ] || fail "sync without libpq ended with $status (expected 1): $out"
[[ "$out" == *"demande libpq, qui ne se charge pas"*"fonction PQ"* ]] || fail "sync said: $out"
# A machine with the address still keeps its series on itself, and says why none goes out.
out=$(printf 'begin Léa\nitem 1 900 1 chat\nfinish\nwait\nquit\n' |
  HOME=$work/home LD_LIBRARY_PATH=$work/lib PIMAFLO_RECORD_SERVER=postgresql://localhost:1/pimaflo "$machine" 2>&1)
[[ "$out" == *"libpq"* ]] || fail "the machine did not say why nothing was sent: $out"
# Without an address nothing asks for libpq: the local record works as ever.
out=$(HOME=$work/home LD_LIBRARY_PATH=$work/lib "$tool" learners 2>&1) || fail "learners without a server: $out"
[[ "$out" == *"Léa"*1* ]] || fail "the series written beside the refused server is not in the record: $out"
[ "$failures" = 0 ] && echo "libpq missing: refused with its reason"
exit $((failures > 0))
