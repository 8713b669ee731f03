# What the pimaflo-record tests share: the tool of the build folder given, a
# scratch folder removed at exit, a record in it, and failures counted.
#   source lib.sh BUILD_DIR
tool=$1/pimaflo-record
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
rec=$work/suivi.sqlite
run() { "$tool" --record "$rec" "$@"; }
