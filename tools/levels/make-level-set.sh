#!/usr/bin/env bash
# Regenerates the generated part of the shipped level set (levels 11 to 120;
# levels 1-10 are the hand-made teaching levels). Every row of the table is
# one candidate level: its board, its pieces, the wanted length of its
# shortest solution and the idea it must need. A row that finds no level is
# tried again with fewer moves and more reorderings allowed, then once more
# on a 6 x 8 board with four people. The levels found are then ordered by
# their difficulty score (vandrel-levels stats), with a breather - a level
# about ten places easier - at 25, 35, ..., 115.
#
#   tools/levels/make-level-set.sh BUILD_DIR [LEVEL_FOLDER]
#
# It runs four generators at once. Afterwards:
#   BUILD_DIR/tools/levels/vandrel-levels check LEVEL_FOLDER
# and update data/Sources/Config/LevelConfig.json (20 gold + 5 per move).
set -euo pipefail
build=${1:?usage: make-level-set.sh BUILD_DIR [LEVEL_FOLDER]}
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${2:-$root/data/Resources/Levels}
tool=$build/tools/levels/vandrel-levels
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# row cols rows people across upright obstacles holes min-moves max-moves idea
table='
11 4 5 2 1 0 3 0 4 7 any
12 4 5 2 1 1 3 0 4 7 any
13 4 5 2 0 1 3 0 4 7 any
14 4 5 2 1 0 3 0 4 7 block-first
15 4 5 2 1 1 3 0 5 8 leave-home
16 4 5 2 0 1 3 0 5 8 any
17 4 5 2 1 0 3 0 5 8 any
18 4 5 2 1 1 3 2 5 8 any
19 4 5 2 0 1 3 0 5 8 any
20 5 5 2 1 0 3 0 5 8 leave-home
21 5 5 2 1 1 3 0 5 8 block-first
22 5 5 2 0 1 3 0 6 9 any
23 5 5 2 1 0 3 0 6 9 any
24 5 5 2 1 1 3 0 6 9 any
25 5 5 2 0 1 4 0 6 9 leave-home
26 5 5 2 1 0 4 0 6 9 any
27 5 5 2 1 1 4 2 6 9 any
28 5 5 2 0 1 4 0 6 9 block-first
29 5 5 3 1 0 4 0 6 9 any
30 5 5 3 1 1 4 0 7 10 leave-home
31 5 6 3 0 1 4 0 7 10 any
32 5 6 3 1 0 4 0 7 10 any
33 5 6 3 1 1 4 0 7 10 any
34 5 6 3 0 1 4 0 7 10 any
35 5 6 3 1 0 4 0 7 10 leave-home
36 5 6 3 1 1 4 2 7 10 any
37 5 6 3 0 1 4 0 8 11 any
38 5 6 3 1 0 4 0 8 11 any
39 5 6 3 1 1 4 0 8 11 any
40 5 6 3 0 1 4 0 8 11 leave-home
41 5 6 3 1 0 4 0 8 11 any
42 5 6 3 1 1 4 0 8 11 block-first
43 5 6 3 0 1 4 0 8 11 any
44 5 7 3 1 0 4 0 9 12 any
45 5 7 3 1 1 4 2 9 12 leave-home
46 5 7 3 0 1 4 0 9 12 any
47 5 7 3 1 0 4 0 9 12 any
48 5 7 3 1 1 4 0 9 12 any
49 5 7 3 0 1 4 0 9 12 block-first
50 5 7 3 1 0 4 0 9 12 leave-home
51 5 7 3 1 1 4 0 10 13 any
52 5 7 3 0 1 5 0 10 13 any
53 5 7 3 1 0 5 0 10 13 any
54 5 7 3 1 1 5 2 10 13 any
55 5 7 3 0 1 5 0 10 13 leave-home
56 5 7 3 1 0 5 0 10 13 block-first
57 5 7 3 1 1 5 0 10 13 any
58 5 7 3 0 1 5 0 10 13 any
59 5 7 3 1 0 5 0 11 14 any
60 5 7 3 1 1 5 0 11 14 leave-home
61 6 7 3 0 1 5 0 11 14 any
62 6 7 3 1 0 5 0 11 14 any
63 6 7 4 1 1 5 2 11 14 block-first
64 6 7 4 0 1 5 0 11 14 any
65 6 7 4 1 0 5 0 11 14 leave-home
66 6 7 4 1 1 5 0 12 15 any
67 6 7 4 0 1 5 0 12 15 any
68 6 7 4 1 0 5 0 12 15 any
69 6 7 4 1 1 5 0 12 15 any
70 6 7 4 0 1 5 0 12 15 leave-home
71 6 7 4 1 0 5 0 12 15 any
72 6 7 4 2 1 5 2 12 15 any
73 6 7 4 0 1 5 0 13 16 any
74 6 7 4 2 0 5 0 13 16 any
75 6 7 4 1 1 5 0 13 16 leave-home
76 6 7 4 1 1 5 0 13 16 any
77 6 7 4 1 0 5 0 13 16 block-first
78 6 7 4 2 1 5 0 13 16 any
79 6 8 4 0 1 5 0 13 16 any
80 6 8 4 2 0 6 0 13 16 leave-home
81 6 8 4 1 1 6 2 14 17 any
82 6 8 4 1 1 6 0 14 17 any
83 6 8 4 1 0 6 0 14 17 any
84 6 8 4 2 1 6 0 14 17 block-first
85 6 8 4 0 1 6 0 14 17 leave-home
86 6 8 4 2 0 6 0 14 17 any
87 6 8 4 1 1 6 0 14 17 any
88 6 8 4 1 1 6 0 15 18 any
89 6 8 4 1 1 6 0 15 18 any
90 6 8 4 2 1 6 2 15 18 leave-home
91 6 8 4 0 2 6 0 15 18 block-first
92 6 8 4 2 0 6 0 15 18 any
93 6 8 4 1 2 6 0 15 18 any
94 6 8 4 1 1 6 0 15 18 any
95 6 8 4 1 1 6 0 16 19 leave-home
96 6 8 4 2 1 6 0 16 19 any
97 6 8 5 0 2 6 0 16 19 any
98 6 8 5 2 0 6 0 16 19 block-first
99 6 8 5 1 2 6 2 16 19 any
100 6 8 5 1 1 6 0 16 19 leave-home
101 6 8 5 1 1 6 0 16 19 any
102 6 8 5 2 1 6 0 17 20 any
103 6 8 5 0 2 6 0 17 20 any
104 6 8 5 2 0 6 0 17 20 any
105 6 8 5 1 2 6 0 17 20 leave-home
106 6 8 5 1 1 6 0 17 20 any
107 6 8 5 1 1 7 0 17 20 any
108 6 8 5 2 1 7 2 17 20 any
109 6 8 5 0 2 7 0 17 20 any
110 6 8 5 2 0 7 0 18 21 leave-home
111 6 8 5 1 2 7 0 18 21 any
112 6 8 5 1 1 7 0 18 21 block-first
113 6 8 5 1 1 7 0 18 21 any
114 6 8 5 2 1 7 0 18 21 any
115 6 8 5 0 2 7 0 18 21 leave-home
116 6 8 5 2 0 7 0 18 21 any
117 6 8 5 1 2 7 2 19 22 any
118 6 8 5 1 1 7 0 19 22 any
119 6 8 5 1 1 7 0 19 22 block-first
120 6 8 5 2 1 7 0 19 22 leave-home
'

# pass 1: as the table says; pass 2: no holes, any idea, 4 moves fewer (from
# 9 up), up to 24 orderings per move set; pass 3: a fixed 6 x 8 board.
make_one() {
  read -r row cols rows people across upright obstacles holes min max idea <<<"$2"
  local args
  case $1 in
    1) args="--seed $((row * 7919)) --cols $cols --rows $rows --people $people --across $across
             --upright $upright --obstacles $obstacles --holes $holes --min-moves $min --max-moves $max
             --idea $idea --pool 4 --attempts 300" ;;
    2) args="--seed $((row * 7919 + 1)) --cols $cols --rows $rows --people $people --across $across
             --upright $upright --obstacles $obstacles --min-moves $((min > 8 ? min - 4 : min))
             --max-moves $max --max-reorderings 24 --pool 3 --attempts 400" ;;
    3) args="--seed $((row * 7919 + 2)) --cols 6 --rows 8 --people 4 --across 1 --upright 1 --obstacles 6
             --min-moves 11 --max-moves 18 --max-reorderings 24 --pool 2 --attempts 400" ;;
  esac
  # shellcheck disable=SC2086
  "$tool" generate $args --state-limit 150000 --out "$work/found" --first "$row" >/dev/null 2>&1 ||
    echo "$2" >>"$work/failed.$1"
}
export -f make_one
export tool work
rows_of() { grep -v '^$' <<<"$1" || true; }
pending=$table
for pass in 1 2 3; do
  rows_of "$pending" | xargs -r -P 4 -I{} bash -c "make_one $pass '{}'"
  pending=$(cat "$work/failed.$pass" 2>/dev/null || true)
  [ -z "$pending" ] && break
done
[ -z "$pending" ] || { echo "no level found for rows: $(cut -d' ' -f1 <<<"$pending" | tr '\n' ' ')" >&2; exit 1; }

# Order by score (then moves, then row), breathers taken from ranks 3, 14, 25, ...
"$tool" stats "$work/found" | awk -F'|' 'NR > 2 { gsub(/ /, ""); print $16, $6, $2 }' |
  sort -k1,1g -k2,2n -k3,3V | awk '{ print $3 }' >"$work/ranked"
awk 'NR % 11 == 4 && n < 10 { print; n++ }' "$work/ranked" >"$work/breathers"
grep -vxFf "$work/breathers" "$work/ranked" >"$work/main"
level=11
while [ $level -le 120 ]; do
  if [ $level -ge 25 ] && [ $((level % 10)) -eq 5 ] && [ -s "$work/breathers" ]; then
    file=$(head -1 "$work/breathers"); sed -i 1d "$work/breathers"
  else
    file=$(head -1 "$work/main"); sed -i 1d "$work/main"
  fi
  cp "$work/found/$file" "$out/$level.txt"
  level=$((level + 1))
done
echo "levels 11-120 written to $out"
