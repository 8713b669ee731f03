#!/bin/bash
# The program's exposure timing with a school server that never answers, against
# no server: bench/presentation-timing.sh twice, the second time with the address
# of a listener that takes the connection and says nothing (the sender's worst
# case: every pass waits for libpq's time-out on its own thread).
#   bench/school-frames.sh [BUILD_DIR]      (ITEMS=N for fewer items than 20)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
work=$(mktemp -d)
python3 - "$work/port" <<'PY' &
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(64)
open(sys.argv[1], "w").write(str(s.getsockname()[1]))
held = []
while True:
    held.append(s.accept()[0])  # kept open, never answered
PY
silent=$!
trap 'kill $silent 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "--- no server"
env -u PIMAFLO_RECORD_SERVER "$here/presentation-timing.sh" "$build"
echo "--- a server that never answers (postgresql://pimaflo@127.0.0.1:$(cat "$work/port")/pimaflo)"
PIMAFLO_RECORD_SERVER="postgresql://pimaflo@127.0.0.1:$(cat "$work/port")/pimaflo" "$here/presentation-timing.sh" "$build"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
