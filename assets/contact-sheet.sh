#!/bin/bash
# contact-sheet.sh BUILD_DIR OUT.png: every generated picture at twice its size
# on the window's background colour, labelled with its name and size, to look
# the whole set over at once (docs/screens/assets-sheet.png). Pictures are
# grouped by width so that each group's tiles stay compact.
set -euo pipefail
build=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
small=() medium=() large=()
for f in "$build"/images/*.lif "$build"/animations/*.lif; do
  case $(basename "$f") in tm.lif|ar.lif|ari.lif) continue ;; esac
  name=$(basename "$(dirname "$f")")/$(basename "$f")
  size=$(identify -format "%w %h" "$f")
  w=${size% *} h=${size#* }
  png=$work/$(echo "$name" | tr / _).png
  convert "$f" -filter point -resize 200% -set label "$name ${w}x$h" "$png"
  if [ "$w" -le 110 ] && [ "$h" -le 160 ]; then small+=("$png")
  elif [ "$w" -le 400 ]; then medium+=("$png")
  else large+=("$png"); fi
done
sheet() { # OUT COLUMNS FILES...
  local o=$1 cols=$2; shift 2
  montage "$@" -font DejaVu-Sans -pointsize 12 -fill '#f0f0f0' -background '#1e1432' \
    -tile "${cols}x" -geometry +8+8 "$o"
}
sheet "$work/s.png" 12 "${small[@]}"
sheet "$work/m.png" 6 "${medium[@]}"
sheet "$work/l.png" 2 "${large[@]}"
convert "$work/s.png" "$work/m.png" "$work/l.png" -background "#1e1432" -gravity west -append +repage -depth 8 "$out"
