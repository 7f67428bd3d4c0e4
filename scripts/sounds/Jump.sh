#!/usr/bin/env bash
# "Jump": a springy boing, a quick upward sweep with a little vibrato.
source "$(dirname "$0")/common.sh"
sox -n -r $rate -c 1 "$work/body.wav" synth 0.16 triangle 320-780 fade q 0.004 0.16 0.1 tremolo 28 30 gain -4
sox -n -r $rate -c 1 "$work/air.wav" synth 0.16 sine 640-1560 fade q 0.004 0.12 0.08 gain -18
sox -m "$work/body.wav" "$work/air.wav" "$work/jump.wav" pad 0 0.04 norm -3
encode "$work/jump.wav" "$out_dir/Jump.mp3"
