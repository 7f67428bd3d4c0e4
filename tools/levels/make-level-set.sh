#!/usr/bin/env bash
# Re-makes the generated part of the shipped level set (levels 11 to 120;
# levels 1-10 are the hand-made teaching levels and stay as they are).
#
#   tools/levels/make-level-set.sh BUILD_DIR [ROUNDS]
#
# 1. Candidates: the set's own levels 11-120, and ROUNDS (default 40) rounds
#    of the batch table below, each row one `generate` of a few dozen
#    layouts given up after TIME_BOX seconds (default 300). JOBS (default 6)
#    generators run at once.
# 2. tools/levels/arrange-levels.py measures every candidate with
#    `vandrel-levels stats` and chooses and orders levels 11-120 (the rules
#    are in its header and in docs/levels.md); it rewrites
#    data/Resources/Levels/11.txt ... 120.txt and
#    data/Sources/Config/LevelConfig.json (20 gold + 5 per move).
# 3. Every odd-numbered level from 61 on has the floor cells no piece ever
#    reaches carved away (`vandrel-levels carve --write`), and
#    `vandrel-levels check` proves the new set.
#
# The candidate folders stay in WORK (default a new temporary folder) so a
# second arrangement can run without generating again:
#   tools/levels/arrange-levels.py TOOL OUT_FOLDER WORK/* > LevelConfig.json
set -euo pipefail
build=${1:?usage: make-level-set.sh BUILD_DIR [ROUNDS]}
rounds=${2:-40}
root=$(cd "$(dirname "$0")/../.." && pwd)
levels=$root/data/Resources/Levels
tool=$build/tools/levels/vandrel-levels
work=${WORK:-$(mktemp -d)}
jobs=${JOBS:-6}
time_box=${TIME_BOX:-300}
mkdir -p "$work/shipped"
for n in $(seq 11 120); do cp "$levels/$n.txt" "$work/shipped/$n.txt"; done

# name | generate options. Late rows: 6 x 7 and 6 x 8 boards of 14-26
# moves with a decoy first move; themes: an extra home, holes, leaving a
# home, at most three or one shortest solutions. Middle rows: 5 x 5 to
# 6 x 7 boards of 6-16 moves. Bridge rows (the first rounds): 4-6 moves on
# small boards combining two ideas.
late='--pool 1 --count 1 --attempts 25 --state-limit 300000'
mid='--pool 2 --count 2 --attempts 100 --state-limit 150000'
batch() {
  local s=$1 b=$(($1 * 4099 + 7)) m=$(($1 * 3001 + 17))
  cat <<EOF
late1_$s --seed $((b + 1)) --cols 6 --rows 8 --people 4 --across 1 --upright 1 --obstacles 7 --min-moves 18 --max-moves 26 --min-decoy-firsts 1 --max-solutions 3 $late
late2_$s --seed $((b + 2)) --cols 6 --rows 8 --people 4 --across 1 --upright 1 --obstacles 6 --extra-homes 1 --min-moves 17 --max-moves 26 --min-decoy-firsts 1 $late
late3_$s --seed $((b + 3)) --cols 6 --rows 8 --people 4 --across 1 --upright 1 --obstacles 6 --holes 4 --min-moves 16 --max-moves 26 --min-decoy-firsts 1 --max-solutions 3 $late
late4_$s --seed $((b + 4)) --cols 6 --rows 7 --people 4 --across 1 --upright 1 --obstacles 6 --idea leave-home --min-moves 14 --max-moves 22 --min-decoy-firsts 1 --max-solutions 3 $late
late5_$s --seed $((b + 5)) --cols 5 --rows 7 --people 3 --across 1 --upright 1 --obstacles 5 --extra-homes 1 --min-moves 11 --max-moves 18 --min-decoy-firsts 1 --max-solutions 3 $late
finale_$s --seed $((b + 6)) --cols 6 --rows 8 --people 4 --across 1 --upright 1 --obstacles 7 --min-moves 18 --max-moves 26 --min-decoy-firsts 1 --max-solutions 1 $late
mid1_$s --seed $((m + 1)) --cols 5 --rows 6 --people 3 --across 1 --upright 1 --obstacles 4 --min-moves 8 --max-moves 12 $mid
mid2_$s --seed $((m + 2)) --cols 5 --rows 7 --people 3 --across 1 --obstacles 5 --min-moves 9 --max-moves 14 --idea leave-home $mid
mid3_$s --seed $((m + 3)) --cols 5 --rows 5 --people 2 --across 1 --upright 1 --obstacles 3 --min-moves 6 --max-moves 10 $mid
mid4_$s --seed $((m + 4)) --cols 6 --rows 7 --people 4 --across 1 --upright 1 --obstacles 5 --min-moves 11 --max-moves 16 $mid
mid5_$s --seed $((m + 5)) --cols 5 --rows 6 --people 3 --upright 1 --obstacles 4 --min-moves 8 --max-moves 12 --idea block-first $mid
EOF
  if [ "$s" -le 3 ]; then
    cat <<EOF
bridge1_$s --seed $((s * 101 + 10)) --cols 4 --rows 5 --people 2 --across 1 --obstacles 3 --idea leave-home --min-moves 4 --max-moves 6 --min-decoy-firsts 1 --max-solutions 2 --pool 4 --count 4 --attempts 600
bridge2_$s --seed $((s * 101 + 11)) --cols 4 --rows 5 --people 2 --upright 1 --obstacles 3 --idea block-first --min-moves 4 --max-moves 6 --min-decoy-firsts 1 --max-solutions 2 --pool 4 --count 4 --attempts 600
bridge3_$s --seed $((s * 101 + 12)) --cols 5 --rows 5 --people 2 --across 1 --obstacles 3 --holes 2 --min-moves 4 --max-moves 6 --min-decoy-firsts 1 --max-solutions 2 --pool 4 --count 4 --attempts 600
EOF
  fi
}
run_one() {
  local name=$1
  shift
  # shellcheck disable=SC2068
  timeout "$time_box" "$tool" generate $@ --out "$work/$name" --first 1 >/dev/null 2>&1 || true
}
export -f run_one
export tool work time_box
for s in $(seq 1 "$rounds"); do batch "$s"; done |
  xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _

python3 "$root/tools/levels/arrange-levels.py" "$tool" "$levels" "$work"/* \
  >"$root/data/Sources/Config/LevelConfig.json"
# Holes carve corridors: in every odd-numbered level from 61 on, the floor
# cells no reachable position ever puts a piece on lose their floor.
for n in $(seq 61 2 119); do "$tool" carve "$levels/$n.txt" --write >/dev/null; done
"$tool" check "$levels"
echo "levels 11-120 written to $levels; candidates kept in $work"
