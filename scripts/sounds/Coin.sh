#!/usr/bin/env bash
# "Coin": two quick high chimes a fourth apart, the classic coin pick-up.
source "$(dirname "$0")/common.sh"
sox -n -r $rate -c 1 "$work/a.wav" synth 0.07 square B5 gain -10 lowpass 4000 fade q 0.002 0.07 0.02
sox -n -r $rate -c 1 "$work/b.wav" synth 0.28 square E6 gain -10 lowpass 4500 fade q 0.002 0.28 0.24
sox "$work/a.wav" "$work/b.wav" "$work/coin.wav" pad 0 0.03 norm -4
encode "$work/coin.wav" "$out_dir/Coin.mp3"
