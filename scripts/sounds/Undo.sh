#!/usr/bin/env bash
# "Undo": a soft low whoosh-tick falling in pitch, quieter than a click.
source "$(dirname "$0")/common.sh"
sox -n -r $rate -c 1 "$work/a.wav" synth 0.12 sine 700-420 fade q 0.004 0.12 0.09 gain -6
sox -n -r $rate -c 1 "$work/b.wav" synth 0.12 pinknoise lowpass 900 fade q 0.01 0.12 0.1 gain -26
sox -m "$work/a.wav" "$work/b.wav" "$work/undo.wav" pad 0 0.03 norm -8
encode "$work/undo.wav" "$out_dir/Undo.mp3"
