#!/usr/bin/env bash
# "CantJump": a gentle "uh-uh", two low falling notes, soft rather than harsh.
source "$(dirname "$0")/common.sh"
sox -n -r $rate -c 1 "$work/1.wav" synth 0.12 square 392 gain -8 lowpass 1400 fade q 0.005 0.12 0.05
sox -n -r $rate -c 1 "$work/2.wav" synth 0.2 square 311-294 gain -8 lowpass 1200 fade q 0.005 0.2 0.12
sox "$work/1.wav" -p pad 0 0.04 | sox - "$work/2.wav" "$work/no.wav" pad 0 0.04 norm -4
encode "$work/no.wav" "$out_dir/CantJump.mp3"
