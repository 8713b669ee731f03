#!/bin/bash
# Pixel probes on a PNG: each probe is X,Y=R,G,B (exact) or X,Y~R,G,B (within 24 per channel).
#   pixel.sh FILE PROBE...
set -u
file=$1
shift
fail=0
for probe in "$@"; do
  xy=${probe%%[=~]*} want=${probe#*[=~]}
  tolerance=0
  [[ $probe == *~* ]] && tolerance=24
  got=$(convert "$file" -format "%[fx:int(255*p{$xy}.r+.5)],%[fx:int(255*p{$xy}.g+.5)],%[fx:int(255*p{$xy}.b+.5)]" info:)
  IFS=, read -r gr gg gb <<< "$got"
  IFS=, read -r wr wg wb <<< "$want"
  for pair in "$gr $wr" "$gg $wg" "$gb $wb"; do
    set -- $pair
    d=$(( $1 - $2 ))
    if [ ${d#-} -gt $tolerance ]; then
      echo "$file at $xy: $got, expected $want" >&2
      fail=1
      break
    fi
  done
done
exit $fail
