# Shared by the sound scripts: where the sounds go and how they are encoded.
# Each script makes its sound with sox alone (no recorded material), so the
# same script always gives the same sound. Needs sox and lame (scripts/deps).
set -euo pipefail
out_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/data/Sources/Sound"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SOX_OPTS="-R"   # no dither noise: repeatable output
rate=44100

# encode WAV MP3: 44.1 kHz mono at a constant bit rate, tagged with no
# extras; the LAME header records the encoder delay for gapless players.
encode() {
  lame --quiet --noreplaygain -m m -b "${3:-96}" --resample 44.1 "$1" "$2"
}
