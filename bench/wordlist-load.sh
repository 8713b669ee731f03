#!/bin/sh
# Loads a generated 400,000-line word list: time per load and peak resident memory.
# Usage: bench/wordlist-load.sh [BUILD_FOLDER]   (default: build-bench, a Release build)
# COUNT=instructions gives instead the instructions of one load in a fresh process,
# counted by valgrind's cachegrind: exact and the same from run to run whatever
# else the machine is doing, for comparing two builds on a loaded machine.
# Needs cmake, g++ and the project's own development files (GLib, GTK 3, SDL2, SQLite, cairo).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPIMAFLO_SANITIZE=OFF -DPIMAFLO_TESTS=OFF >/dev/null
cmake --build "$build" --target pimaflo_core pimaflo_platform_headless -j2 >/dev/null
# The load reads through the platform layer (file checks, the message of a
# failed read): the headless one, which needs no display.
g++ -std=c++20 -O2 -I"$root/src" "$root/bench/wordlist_load.cpp" -Wl,--start-group \
  "$build/src/libpimaflo_core.a" "$build/src/platform/libpimaflo_platform_headless.a" \
  $(find "$build/src" -name 'libpimaflo_*.a' ! -name libpimaflo_core.a ! -name 'libpimaflo_platform_*') \
  -Wl,--end-group $(pkg-config --cflags --libs glib-2.0 sdl2 SDL2_image SDL2_ttf SDL2_mixer gtk+-3.0 sqlite3 cairo) \
  -o "$build/bench-wordlist-load"

# 400,000 lines in Windows-1252 with CR LF: words of 2 to 12 letters, accented
# letters and œ among them, every tenth line a short sentence.
list="$build/bench-liste-400000.txt"
awk 'BEGIN {
  srand(1);
  split("a b c d e f g h i j l m n o p r s t u v \351 \350 \352 \234", letters, " ");
  for (i = 0; i < 400000; i++) {
    n = (i % 10 == 0) ? 3 : 1; line = "";
    for (w = 0; w < n; w++) {
      len = 2 + int(rand() * 11); word = "";
      for (k = 0; k < len; k++) word = word letters[1 + int(rand() * 24)];
      line = line (w ? " " : "") word;
    }
    printf "%s\r\n", line;
  }
}' > "$list"

echo "list: $(wc -c < "$list") bytes, $(wc -l < "$list") lines"
if [ "${COUNT:-}" = instructions ]; then
  # One load less the process without it.
  count() {
    valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null "$build/bench-wordlist-load" "$list" "$1" 2>&1 >/dev/null |
      sed -n 's/.*I *refs: *//p' | tr -d ,
  }
  with=$(count 1)
  without=$(count 0)
  echo "one load: $(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.3f", (a - b) / 1e6 }') M instructions"
  exit 0
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# Five fresh processes: the first load of each meets untouched memory, the
# nine after it replace the list in memory the process already has.
for run in 1 2 3 4 5; do
  "$build/bench-wordlist-load" "$list" 10 2>/dev/null
done
