# What the school server's test scripts share: the private server (pg.sh), a work
# folder removed at exit, and a count of failed checks. Source it, check with
# `fail MESSAGE`, and end with `test_done "WHAT"`.
source "$(dirname "${BASH_SOURCE[0]}")/pg.sh"
work=$(mktemp -d)
trap 'pg_cleanup; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Exits 1 with the count when a check failed, else says that WHAT passed.
test_done() {
  if [ $failures -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "$1: all cases passed"
}
