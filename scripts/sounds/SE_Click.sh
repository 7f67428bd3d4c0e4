#!/usr/bin/env bash
# "SE_Click": a soft wooden tick, two short partials falling in pitch.
source "$(dirname "$0")/common.sh"
sox -n -r $rate -c 1 "$work/a.wav" synth 0.07 sine 1400-700 fade q 0.002 0.07 0.06 gain -6
sox -n -r $rate -c 1 "$work/b.wav" synth 0.07 sine 2900-1800 fade q 0.001 0.04 0.035 gain -16
sox -m "$work/a.wav" "$work/b.wav" "$work/click.wav" pad 0 0.03 norm -3
encode "$work/click.wav" "$out_dir/SE_Click.mp3"
