# What the pimaflo-record tests share: the tool of the build folder given, a
# scratch folder in it removed at exit, a record in it, and failures counted.
#   source lib.sh BUILD_DIR
tool=$1/pimaflo-record
# Under the build folder, not /tmp: the records made here hold learners' names.
work=$(mktemp -d "$1/record-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
rec=$work/suivi.sqlite
run() { "$tool" --record "$rec" "$@"; }
