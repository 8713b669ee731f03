# What the school server's test scripts share: the private server (pg.sh), a work
# folder removed at exit, the tools of the build ($build, set before sourcing),
# the roles' password, and a count of failed checks. Source it, check with
# `fail MESSAGE`, and end with `test_done "WHAT"`.
source "$(dirname "${BASH_SOURCE[0]}")/pg.sh"
tool=$build/pimaflo-record
machine=$build/server-machine
password='Ecole-2026-mot'
work=$(mktemp -d "${build:-${TMPDIR:-/tmp}}/pimaflo-school.XXXXXX")
trap 'pg_cleanup; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The commands of server-machine for one finished series of NAME with ITEMS items
# read in FIRST_MS + 1, + 2, … ms, then a wait for the sender.
series_of() {  # NAME ITEMS FIRST_MS
  printf 'begin %s\n' "$1"
  for i in $(seq 1 "$2"); do printf 'item %d %d %d chat%d\n' "$i" $(($3 + i)) $((i % 2)) "$i"; done
  printf 'finish\nwait\n'
}

# Exits 1 with the count when a check failed, else says that WHAT passed.
test_done() {
  if [ $failures -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "$1: all cases passed"
}
