#!/usr/bin/env bash
# "BGM": a light, calm loop: a plucked pentatonic tune over a soft bass and
# a pad, 16 bars at 96 beats a minute (40 s). Every note dies away inside
# its bar and the loop ends on silence, so wrapping round makes no click.
source "$(dirname "$0")/common.sh"
beat=0.625
# note: sox pitch name; length in beats; "r" rests.
melody=(E4 1 G4 1 A4 1 G4 1   C5 1.5 A4 0.5 G4 2    E4 1 D4 1 E4 1 G4 1   A4 3 r 1
        G4 1 A4 1 C5 1 D5 1   E5 1.5 D5 0.5 C5 2    A4 1 G4 1 E4 1 D4 1   C4 3 r 1
        A4 1 C5 1 D5 1 C5 1   A4 1.5 G4 0.5 E4 2    G4 1 A4 1 G4 1 E4 1   D4 3 r 1
        E4 1 G4 1 A4 1 C5 1   D5 1 C5 1 A4 1 G4 1   E4 1 D4 1 C4 1 D4 1   C4 3 r 1)
bass=(C3 4 A2 4 F2 4 G2 4   C3 4 A2 4 F2 4 G2 4   F2 4 C3 4 A2 4 G2 4   C3 4 F2 4 G2 4 C3 4)

# part NAME INSTRUMENT GAIN NOTES...: one file of the notes one after another.
part() {
  local name="$1" kind="$2" gain="$3"; shift 3
  local i=0 files=()
  while [ $# -gt 0 ]; do
    local pitch="$1" beats="$2"; shift 2
    local len; len=$(echo "$beats * $beat" | bc -l)
    local f="$work/$name-$i.wav"
    if [ "$pitch" = r ]; then
      sox -n -r $rate -c 1 "$f" trim 0 "$len"
    elif [ "$kind" = pluck ]; then
      sox -n -r $rate -c 1 "$f" synth "$len" pluck "$pitch" fade q 0.005 "$len" "$(echo "$len * 0.8" | bc -l)" gain "$gain"
    else
      sox -n -r $rate -c 1 "$f" synth "$len" sine "$pitch" sine "$pitch" remix - fade h 0.04 "$len" "$(echo "$len * 0.7" | bc -l)" gain "$gain"
    fi
    files+=("$f"); i=$((i + 1))
  done
  sox "${files[@]}" "$work/$name.wav"
}
part melody pluck -3 "${melody[@]}"
part bass sine -12 "${bass[@]}"
# The pad: the bass an octave and a fifth up, slowly swelling, very quiet.
sox "$work/bass.wav" "$work/pad.wav" pitch 1900 tremolo 0.4 40 lowpass 900 gain -10
sox -m "$work/melody.wav" "$work/bass.wav" "$work/pad.wav" "$work/mix.wav" reverb 30 50 60 norm -3
# The reverb tail belongs to the start of the loop: cut at the loop's length
# and fade the last 50 ms to silence.
total=$(echo "64 * $beat" | bc -l)
sox "$work/mix.wav" "$work/loop.wav" trim 0 "$total" fade q 0.01 "$total" 0.05
encode "$work/loop.wav" "$out_dir/BGM.mp3" 128
