#!/bin/bash
# Sound recipes: sons.sh NAME OUTPUT makes one sound of the program.
# Effects are synthesised with sox and written as 16-bit WAV; the French
# voices (espeak-ng) and the music are written as Ogg Vorbis (oggenc).
# The .lsf name is only a name: the program recognises WAV and Ogg by content.
set -euo pipefail
name=$1
out=$2
SOX=${SOX:-sox}
ESPEAK_NG=${ESPEAK_NG:-espeak-ng}
OGGENC=${OGGENC:-oggenc}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=44100
fmt=(-r $rate -c 1 -b 16)

# note FILE SECONDS FREQ [WAVE] [VOLUME]: one plucked or shaped note that rings out.
note() {
  "$SOX" -n "${fmt[@]}" "$1" synth "$2" "${4:-sine}" "$3" fade q 0.005 "$2" "$2" vol "${5:-0.5}"
}
# silence FILE SECONDS
silence() {
  "$SOX" -n "${fmt[@]}" "$1" trim 0 "$2"
}
# voice FILE TEXT PITCH-CENTS: a friendly French voice, a little higher and warmer.
voice() {
  "$ESPEAK_NG" -v fr+f3 -s 145 -p 60 -w "$work/raw.wav" "$2"
  "$SOX" "$work/raw.wav" "${fmt[@]}" "$1" pitch "$3" highpass 120 treble 3 reverb 15 norm -2
}
# ogg WAV: encode the finished sound as Ogg Vorbis into the output.
ogg() {
  "$OGGENC" -Q -q 4 -o "$out" "$1"
}
wav() {
  "$SOX" "$1" "${fmt[@]}" -t wav "$out"
}

case $name in
  click)      # a short dry tick
    "$SOX" -n "${fmt[@]}" "$work/a.wav" synth 0.018 square 2200 fade 0 0.018 0.015 vol 0.3 lowpass 5000
    wav "$work/a.wav" ;;
  reussi)     # rising chime, C E G C
    note "$work/1.wav" 0.5 1046.5 sine 0.35
    note "$work/2.wav" 0.5 1318.5 sine 0.35
    note "$work/3.wav" 0.5 1568.0 sine 0.35
    note "$work/4.wav" 0.7 2093.0 sine 0.4
    "$SOX" -m "$work/1.wav" "|$SOX $work/2.wav -p pad 0.07" "|$SOX $work/3.wav -p pad 0.14" \
           "|$SOX $work/4.wav -p pad 0.21" "$work/a.wav" norm -3
    wav "$work/a.wav" ;;
  scoreplus)  # fanfare: four quick notes and a held chord
    for f in 523.3 659.3 784.0 1046.5; do note "$work/n$f.wav" 0.13 $f triangle 0.5; done
    "$SOX" "$work/n523.3.wav" "$work/n659.3.wav" "$work/n784.0.wav" "$work/n659.3.wav" "$work/run.wav"
    "$SOX" -n "${fmt[@]}" "$work/chord.wav" synth 0.9 triangle 1046.5 triangle 1318.5 triangle 1568.0 \
           channels 1 tremolo 6 30 fade 0 0.9 0.6 vol 0.35
    "$SOX" "$work/run.wav" "$work/chord.wav" "$work/a.wav" reverb 20 norm -2
    ogg "$work/a.wav" ;;
  piedg|piedd)  # a soft footstep; the right foot a little higher
    low=$([ "$name" = piedg ] && echo 350 || echo 450)
    "$SOX" -n "${fmt[@]}" "$work/a.wav" synth 0.09 brownnoise fade 0.004 0.09 0.07 \
           lowpass $low vol 0.9 pad 0 0.03 norm -4
    wav "$work/a.wav" ;;
  balai)      # broom swish: filtered noise that swells and fades
    "$SOX" -n "${fmt[@]}" "$work/a.wav" synth 0.55 pinknoise sinc 1500-7000 \
           tremolo 14 40 fade q 0.2 0.55 0.3 norm -6
    wav "$work/a.wav" ;;
  vitre)      # cloth on glass: two short rubbery squeaks
    "$SOX" -n "${fmt[@]}" "$work/s.wav" synth 0.14 sine 1700-2500 tremolo 30 60 fade q 0.02 0.14 0.05 overdrive 8 vol 0.3
    silence "$work/gap.wav" 0.05
    "$SOX" "$work/s.wav" "$work/gap.wav" "$work/s.wav" "$work/a.wav" lowpass 6000 norm -5
    wav "$work/a.wav" ;;
  switch)     # light switch: click and clack
    "$SOX" -n "${fmt[@]}" "$work/c1.wav" synth 0.02 square 900 fade 0 0.02 0.018 vol 0.6
    "$SOX" -n "${fmt[@]}" "$work/c2.wav" synth 0.03 square 500 fade 0 0.03 0.028 vol 0.6
    silence "$work/gap.wav" 0.05
    "$SOX" "$work/c1.wav" "$work/gap.wav" "$work/c2.wav" "$work/a.wav" lowpass 4000 norm -3
    wav "$work/a.wav" ;;
  boing)      # a spring: falling pitch with a wobble
    "$SOX" -n "${fmt[@]}" "$work/a.wav" synth 0.7 sine 420-110 tremolo 18 50 fade 0 0.7 0.4 norm -3
    wav "$work/a.wav" ;;
  autoscore)  # two quick blips, up
    note "$work/1.wav" 0.07 880 square 0.25
    note "$work/2.wav" 0.09 1320 square 0.25
    "$SOX" "$work/1.wav" "$work/2.wav" "$work/a.wav" lowpass 5000 norm -6
    wav "$work/a.wav" ;;
  intromusiquec)  # a cheerful three-second tune over a bouncing bass
    melody=(784 659 784 1046.5 988 880 784 659 698.5 784 880 784 1046.5)
    beats=(1 1 1 2 1 1 2 1 1 1 1 1 4)
    parts=()
    for i in "${!melody[@]}"; do
      d=$(awk "BEGIN { print ${beats[$i]} * 0.19 }")
      note "$work/m$i.wav" "$d" "${melody[$i]}" triangle 0.45
      parts+=("$work/m$i.wav")
    done
    "$SOX" "${parts[@]}" "$work/melody.wav"
    bass=()
    for i in $(seq 0 7); do
      f=$([ $((i % 2)) -eq 0 ] && echo 130.8 || echo 196.0)
      [ "$i" -ge 4 ] && [ "$i" -le 5 ] && f=174.6
      note "$work/b$i.wav" 0.38 $f sine 0.6
      bass+=("$work/b$i.wav")
    done
    "$SOX" "${bass[@]}" "$work/bass.wav"
    "$SOX" -m "$work/melody.wav" "$work/bass.wav" "$work/a.wav" reverb 25 norm -2
    ogg "$work/a.wav" ;;
  oups)      voice "$work/a.wav" "Oups !" 250; ogg "$work/a.wav" ;;
  attention) voice "$work/a.wav" "Attention !" 200; ogg "$work/a.wav" ;;
  etvoila)   voice "$work/a.wav" "Et voilà !" 200; ogg "$work/a.wav" ;;
  coucou)    # the hourly cuckoo: two bird notes, then the voice
    note "$work/c1.wav" 0.25 740 sine 0.5
    note "$work/c2.wav" 0.35 587 sine 0.5
    silence "$work/gap.wav" 0.12
    voice "$work/v.wav" "Coucou !" 300
    "$SOX" "$work/c1.wav" "$work/c2.wav" "$work/gap.wav" "$work/v.wav" "$work/a.wav" norm -2
    ogg "$work/a.wav" ;;
  *) echo "sons.sh: no recipe for $name" >&2; exit 2 ;;
esac
