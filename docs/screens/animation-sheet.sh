#!/bin/bash
# animation-sheet.sh BUILD_DIR OUT.png: frames of the decorated look's animations
# (the series intro, the celebration of the tenth point with the broom, and the
# results screen) taken by the headless driver at set moments, each labelled
# with the moment, on one sheet (docs/screens/animation-sheet.png).
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\n' l 960 h 680 c 4 d oui f 0 e "" > "$work/preferences.txt"

frames=()  # "file|label" in the order of the sheet
script=$work/script.txt
{
  echo "prefs $work/preferences.txt"
  echo "wait 400"
  echo "set itemCount 11"
  echo "set itemTimeSeconds 1"
  echo "set nextMilestoneFinale 1"
  echo "set wordList lune|vélo|chat|moto|lapin|sapin|tomate|radis|pomme|poire|banane|fraise"
  echo "key Enter"
} > "$script"
# shot NAME MS LABEL: waits MS, then takes the frame.
shot() {
  echo "wait $2" >> "$script"
  echo "shot $work/$1.png" >> "$script"
  frames+=("$work/$1.png|$3")
}
shot i1 400 "intro: walking in"
shot i2 1000 "intro: at the desk"
shot i3 500 "intro: typing"
shot i4 350 "intro: the card slides in"
shot i5 500 "intro: oups"
shot i6 700 "intro: second try"
shot i7 4800 "intro: the last second"
# Nine items read with a point each; the point on the tenth is celebrated.
echo "wait 1200" >> "$script"
for _ in 1 2 3 4 5 6 7 8 9; do printf 'key Space\nwait 50\nkey Enter\nwait 300\n' >> "$script"; done
echo "key Space" >> "$script"
shot m1 700 "10 points: confetti fall"
shot m2 1300 "10 points: confetti land"
shot m3 1150 "10 points: the score flies in"
shot m4 350 "10 points: blink"
shot m5 2500 "10 points: the broom"
shot m6 1500 "10 points: the broom"
# Item 11 follows by itself; Enter on it ends the series.
echo "wait 4500" >> "$script"
echo "key Enter" >> "$script"
shot r1 500 "results: et voilà !"
shot r2 900 "results: the lines slide in"
shot r3 2600 "results: walking off"
shot r4 6500 "results: the broom"
shot r5 3000 "results: the broom"
shot r6 6500 "results: the cloth"
shot r7 3000 "results: the cloth"
shot r8 6000 "results: lights out"
echo "quit" >> "$script"

HOME=$work XDG_CONFIG_HOME=$work/.config "$build/pimaflo-headless" "$script" > /dev/null 2>&1
args=()
for entry in "${frames[@]}"; do
  file=${entry%%|*}
  [ -f "$file" ] || { echo "animation-sheet.sh: no frame $file" >&2; exit 1; }
  small=${file%.png}-small.png
  convert "$file" -resize 40% -set label "${entry#*|}" "$small"
  args+=("$small")
done
montage "${args[@]}" -font DejaVu-Sans -pointsize 13 -fill '#f0f0f0' -background '#1e1432' \
  -tile 4x -geometry +6+6 -depth 8 "$out"
