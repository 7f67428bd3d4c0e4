#!/usr/bin/env bash
# "Win": a bright little jingle, a rising major arpeggio landing on a held
# chord with a sparkle on top.
source "$(dirname "$0")/common.sh"
i=0; files=()
for n in C5 E5 G5; do
  sox -n -r $rate -c 1 "$work/n$i.wav" synth 0.11 pluck "$n" fade q 0.003 0.11 0.06 gain -4
  files+=("$work/n$i.wav"); i=$((i + 1))
done
sox -n -r $rate -c 1 "$work/c1.wav" synth 0.7 pluck C6 fade q 0.003 0.7 0.5 gain -5
sox -n -r $rate -c 1 "$work/c2.wav" synth 0.7 pluck G5 fade q 0.003 0.7 0.5 gain -8
sox -n -r $rate -c 1 "$work/c3.wav" synth 0.7 sine E5 fade h 0.02 0.7 0.55 gain -16
sox -m "$work/c1.wav" "$work/c2.wav" "$work/c3.wav" "$work/chord.wav"
sox "${files[@]}" "$work/chord.wav" "$work/win.wav" reverb 25 50 50 pad 0 0.05 norm -3
encode "$work/win.wav" "$out_dir/Win.mp3"
