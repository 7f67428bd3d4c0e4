#!/usr/bin/env bash
# "HintStep": a soft, round "ding" for each move a hint plays.
source "$(dirname "$0")/common.sh"
sox -n -r $rate -c 1 "$work/a.wav" synth 0.25 sine A5 fade q 0.003 0.25 0.22 gain -6
sox -n -r $rate -c 1 "$work/b.wav" synth 0.25 sine E6 fade q 0.003 0.15 0.13 gain -20
sox -m "$work/a.wav" "$work/b.wav" "$work/ding.wav" pad 0 0.03 norm -8
encode "$work/ding.wav" "$out_dir/HintStep.mp3"
