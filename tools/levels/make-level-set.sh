#!/usr/bin/env bash
# Regenerates the generated part of the shipped level set (levels 7 and up;
# levels 1-6 are the hand-made teaching levels). Every line below is one
# level: its board, its pieces and the wanted length of its shortest
# solution. The same tool build and the same table give the same levels.
#
#   tools/levels/make-level-set.sh BUILD_DIR [LEVEL_FOLDER]
#
# Afterwards: BUILD_DIR/tools/levels/vandrel-levels check LEVEL_FOLDER
set -euo pipefail
build=${1:?usage: make-level-set.sh BUILD_DIR [LEVEL_FOLDER]}
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${2:-$root/data/Resources/Levels}
tool=$build/tools/levels/vandrel-levels

# level cols rows people across upright obstacles holes min-moves max-moves
table='
7  4 4 2 0 0 3 0 2 3
8  4 5 2 0 0 3 0 3 3
9  4 5 2 1 0 2 0 3 4
10 4 5 2 0 1 2 0 4 4
11 5 5 2 0 0 4 2 4 5
12 5 5 3 0 0 4 0 5 5
13 5 5 2 1 0 3 0 5 6
14 5 6 3 0 1 3 0 6 6
15 5 6 2 1 1 3 2 6 7
16 5 6 3 0 0 5 0 7 7
17 5 6 3 1 0 4 0 7 8
18 5 6 3 0 1 4 3 8 8
19 5 7 3 1 1 3 0 8 9
20 5 7 3 0 0 5 0 9 9
21 5 7 4 1 0 4 0 9 10
22 6 6 3 1 1 4 2 10 10
23 6 6 4 0 0 5 0 10 11
24 6 7 3 1 1 5 0 11 11
25 6 7 4 1 0 5 3 11 12
26 6 7 3 0 2 4 0 12 12
27 5 6 3 1 0 4 0 8 9
28 6 7 4 1 1 5 0 12 13
29 6 8 4 2 0 6 2 13 13
30 6 8 4 0 2 5 0 13 14
31 6 8 4 1 1 6 0 14 14
32 6 8 5 1 1 6 2 14 15
33 6 8 4 2 1 6 0 15 15
34 5 7 3 1 1 4 0 11 12
35 6 8 5 1 1 7 0 15 16
36 6 8 4 1 2 6 2 16 16
37 6 8 5 2 1 6 0 16 17
38 6 8 4 2 2 6 0 17 18
39 6 8 5 1 1 7 3 18 19
40 6 8 5 2 2 6 0 19 20
'

make_one() {
  read -r level cols rows people across upright obstacles holes min max <<<"$1"
  "$tool" generate --seed $((level * 7919)) --cols "$cols" --rows "$rows" --people "$people" \
    --across "$across" --upright "$upright" --obstacles "$obstacles" --holes "$holes" \
    --min-moves "$min" --max-moves "$max" --pool 8 --attempts 600 --state-limit 200000 \
    --out "$out" --first "$level" >/dev/null || { echo "level $level: no level found" >&2; return 1; }
  echo "level $level made"
}
export -f make_one
export tool out
grep -v '^$' <<<"$table" | xargs -P "$(nproc)" -I{} bash -c 'make_one "{}"'
