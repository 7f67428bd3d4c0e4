#!/usr/bin/env bash
# "Star": a glassy twinkle, a short upward glide with a shimmering overtone.
source "$(dirname "$0")/common.sh"
sox -n -r $rate -c 1 "$work/a.wav" synth 0.3 sine 1200-1800 fade q 0.003 0.3 0.25 tremolo 18 40 gain -6
sox -n -r $rate -c 1 "$work/b.wav" synth 0.3 sine 2400-3600 fade q 0.003 0.2 0.17 gain -18
sox -m "$work/a.wav" "$work/b.wav" "$work/star.wav" reverb 20 50 40 pad 0 0.04 norm -4
encode "$work/star.wav" "$out_dir/Star.mp3"
